#include "app/core/remembered_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace semitest {
namespace {

const std::vector<std::string> kPorts = {"COM1", "COM2", "COM3", "COM4"};

TEST(RememberedSettings, WhatIsWrittenReadsBackTheSame) {
  RememberedSettings settings;
  settings.kind = "transistor";
  settings.ch1Range = 15;
  settings.ch2Range = 7;
  settings.port = "COM3";
  settings.waitTime = 2500;
  settings.showGraphOnStart = false;
  // Texts as typed: blanks, a comma, an empty box, a text that is no number.
  settings.dialogTexts["TTRForm"]["CStartComboBox"] = " 0,5 ";
  settings.dialogTexts["TSDForm"]["SDEndComboBox"] = "";
  settings.dialogTexts["TSDForm"]["MptsComboBox"] = "abc";
  settings.dialogTexts["TFETTransferForm"]["GStartComboBox"] = "-2.5";
  settings.sweepOptions["TSDForm"] = {0.25, 0.005, true, 7, 10, true};
  settings.sweepOptions["TGummelForm"].readingsPerPoint = 3;

  const RememberedSettings read = ReadRememberedSettings(WriteRememberedSettings(settings), kPorts);
  EXPECT_EQ(read.kind, settings.kind);
  EXPECT_EQ(read.ch1Range, 15);
  EXPECT_EQ(read.ch2Range, 7);
  EXPECT_EQ(read.port, "COM3");
  EXPECT_EQ(read.waitTime, 2500);
  EXPECT_EQ(read.showGraphOnStart, false);
  EXPECT_EQ(read.dialogTexts, settings.dialogTexts);
  EXPECT_EQ(read.sweepOptions, settings.sweepOptions);
}

TEST(RememberedSettings, NothingKeptChangesNothingAndStrangersArePassedOver) {
  const RememberedSettings read =
      ReadRememberedSettings({{"language", "en"},
                              {"dialogs/TSDForm/NoSuchBox", "1"},
                              {"dialogs/TNoSuchForm/MptsComboBox", "1"},
                              {"dialogs/TSDForm/sweep.noSuchOption", "1"}},
                             kPorts);
  EXPECT_FALSE(read.kind || read.ch1Range || read.ch2Range || read.port || read.waitTime ||
               read.showGraphOnStart);
  EXPECT_TRUE(read.dialogTexts.empty());
  EXPECT_TRUE(read.sweepOptions.empty());
}

TEST(RememberedSettings, ADamagedValueIsRefusedNamingItsKey) {
  const struct {
    const char* key;
    const char* text;
    const char* why;
  } cases[] = {
      {"deviceType", "tunnel-diode", "deviceType='tunnel-diode': no such device type"},
      {"ch1Range", "16", "ch1Range='16': not from 0 to 15"},
      {"ch2Range", "-1", "ch2Range='-1': not from 0 to 7"},
      {"ch2Range", "2.0", "ch2Range='2.0': not a whole number"},
      {"ch1Range", "", "ch1Range='': not a whole number"},
      {"port", "COM9", "port='COM9': no such port"},
      {"waitTime", "0", "waitTime='0': not from 1 to 2147483647"},
      {"waitTime", "99999999999", "waitTime='99999999999': not a whole number"},
      {"showGraphOnStart", "yes", "showGraphOnStart='yes': neither true nor false"},
      {"dialogs/TSDForm/MptsComboBox", "5\n6",
       "dialogs/TSDForm/MptsComboBox='5\n6': a box holds one line"},
      {"dialogs/TSDForm/sweep.powerLimitW", "inf",
       "dialogs/TSDForm/sweep.powerLimitW='inf': not a number"},
      {"dialogs/TTRForm/sweep.stopCurrentA", "0.6",
       "dialogs/TTRForm/sweep.stopCurrentA='0.6': not from 0 to 0.5"},
      {"dialogs/TTRForm/sweep.stopEnds", "forever",
       "dialogs/TTRForm/sweep.stopEnds='forever': neither curve nor run"},
      {"dialogs/TGummelForm/sweep.average", "0",
       "dialogs/TGummelForm/sweep.average='0': not from 1 to 100"},
      {"dialogs/TLDForm/sweep.logSteps", "1.5",
       "dialogs/TLDForm/sweep.logSteps='1.5': not a whole number"},
      {"dialogs/TSDForm/sweep.double", "true",
       "dialogs/TSDForm/sweep.double='true': neither no nor yes"},
  };
  for (const auto& each : cases) {
    try {
      ReadRememberedSettings({{each.key, each.text}}, kPorts);
      ADD_FAILURE() << each.key << " '" << each.text << "' was accepted";
    } catch (const RememberedSettingsError& error) {
      EXPECT_EQ(std::string(error.what()), each.why);
    }
  }
}

}  // namespace
}  // namespace semitest
