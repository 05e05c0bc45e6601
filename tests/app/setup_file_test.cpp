#include "app/core/setup_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/core/measure_options.h"
#include "measure/core/parameter_dialogs.h"
#include "support/temp_folder_test.h"

namespace semitest {
namespace {

using testing::ReadFile;

class SetupFileTest : public testing::TempFolderTest {
 protected:
  SetupFileTest() : TempFolderTest("semitest-setup-") {}
};

// Every box of the kind's dialog, each with a text of its own.
Setup FullSetupOf(const std::string& kind) {
  Setup setup;
  setup.kind = kind;
  int n = 0;
  for (const std::string& name : DialogDefinitionFor(*DeviceTypeOfKind(kind)).BoxNames())
    setup.boxes[name] = "-" + std::to_string(++n) + ".25";
  setup.ch1Range = 15;
  setup.ch2Range = 7;
  setup.waitTime = 123;
  return setup;
}

TEST_F(SetupFileTest, EveryKindReadsBackAsWritten) {
  for (const char* kind : kMeasureKindNames) {
    semitest::Setup setup = FullSetupOf(kind);
    setup.label = "D7 \xC2\xB5-batch";
    setup.note = "after reflow";
    setup.sweepOptions = nlohmann::json{{"power_limit", "0.25W"}, {"double", true}};
    const std::string path = (folder_ / (std::string(kind) + ".json")).string();
    std::string error;
    ASSERT_TRUE(WriteSetup(path, setup, &error)) << error;

    const SetupReading reading = ReadSetup(path);
    ASSERT_TRUE(reading.setup) << reading.error;
    EXPECT_EQ(reading.setup->kind, kind);
    EXPECT_EQ(reading.setup->boxes, setup.boxes) << kind;
    EXPECT_EQ(reading.setup->ch1Range, 15);
    EXPECT_EQ(reading.setup->ch2Range, 7);
    EXPECT_EQ(reading.setup->waitTime, 123);
    EXPECT_EQ(reading.setup->label, setup.label);
    EXPECT_EQ(reading.setup->note, setup.note);
    EXPECT_EQ(reading.setup->sweepOptions, setup.sweepOptions);
  }
}

TEST_F(SetupFileTest, FileIsReadableJsonInDialogOrder) {
  semitest::Setup setup = FullSetupOf("diode-ch2");
  const std::string json = SetupJson(setup);
  EXPECT_EQ(json.rfind("{\n  \"format\": 1,\n  \"kind\": \"diode-ch2\",\n  \"boxes\": {\n"
                       "    \"SDStartComboBox\": \"-1.25\",\n",
                       0),
            0u)
      << json;
  EXPECT_EQ(json.back(), '\n');
  EXPECT_EQ(json.find("label"), std::string::npos) << "no label, no field";
  EXPECT_EQ(json.find("sweep_options"), std::string::npos);
}

TEST_F(SetupFileTest, LeftOutBoxesAndUnknownFieldsAreAccepted) {
  const SetupReading reading = ParseSetup(
      R"({"format": 1, "kind": "transistor", "boxes": {"CEndComboBox": "3.0"},
          "ch1_range": 2, "ch2_range": 4, "wait_time": 1, "label": null, "later": [1, 2]})",
      "t.json");
  ASSERT_TRUE(reading.setup) << reading.error;
  EXPECT_EQ(reading.setup->boxes.size(), 1u);
  EXPECT_FALSE(reading.setup->label);
  EXPECT_TRUE(reading.setup->sweepOptions.is_null());
}

struct RefusedCase {
  const char* json;
  const char* why;
};

class RefusedSetupTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSetupTest, NamesFileAndFault) {
  const SetupReading reading = ParseSetup(GetParam().json, "/tmp/x/bad.json");
  EXPECT_FALSE(reading.setup);
  EXPECT_EQ(reading.error.rfind("setup '/tmp/x/bad.json': ", 0), 0u) << reading.error;
  EXPECT_NE(reading.error.find(GetParam().why), std::string::npos) << reading.error;
}

#define SETUP_REST R"("boxes": {}, "ch1_range": 0, "ch2_range": 0, "wait_time": 1)"

INSTANTIATE_TEST_SUITE_P(
    Damaged, RefusedSetupTest,
    ::testing::Values(
        RefusedCase{"", "not JSON"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2",)", "not JSON"},
        RefusedCase{"[1]", "not a JSON object"},
        RefusedCase{R"({"kind": "diode-ch2", )" SETUP_REST "}", "no \"format\" field"},
        RefusedCase{R"({"format": "1", "kind": "diode-ch2", )" SETUP_REST "}",
                    "\"format\" is not a whole number"},
        RefusedCase{R"({"format": 1.5, "kind": "diode-ch2", )" SETUP_REST "}",
                    "\"format\" is not a whole number"},
        RefusedCase{
            R"({"format": 2, "kind": "diode-ch2", )" SETUP_REST "}",
            "written by a newer version of semitest (format 2; this version reads format 1)"},
        RefusedCase{R"({"format": 0, "kind": "diode-ch2", )" SETUP_REST "}",
                    "format 0 is not a setup format"},
        RefusedCase{R"({"format": 1, "kind": "triode", )" SETUP_REST "}", "unknown kind 'triode'"},
        RefusedCase{R"({"format": 1, "kind": 3, )" SETUP_REST "}", "\"kind\" is not a text"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", "boxes": {"CEndComboBox": "1"},
                        "ch1_range": 0, "ch2_range": 0, "wait_time": 1})",
                    "the diode-ch2 dialog has no box 'CEndComboBox'"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", "boxes": {"MptsComboBox": 5},
                        "ch1_range": 0, "ch2_range": 0, "wait_time": 1})",
                    "the text of box 'MptsComboBox' is not a text"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", "boxes": {"MptsComboBox": "5\n6"},
                        "ch1_range": 0, "ch2_range": 0, "wait_time": 1})",
                    "holds a line break"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", "boxes": [],
                        "ch1_range": 0, "ch2_range": 0, "wait_time": 1})",
                    "\"boxes\" is not an object"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", "boxes": {},
                        "ch1_range": 16, "ch2_range": 0, "wait_time": 1})",
                    "\"ch1_range\" is 16, outside 0 to 15"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", "boxes": {},
                        "ch1_range": 0, "ch2_range": -1, "wait_time": 1})",
                    "\"ch2_range\" is -1, outside 0 to 7"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", "boxes": {},
                        "ch1_range": 0, "ch2_range": 0})",
                    "no \"wait_time\" field"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", )" SETUP_REST R"(, "note": 7})",
                    "\"note\" is not a text"},
        RefusedCase{R"({"format": 1, "kind": "diode-ch2", )" SETUP_REST R"(, "sweep_options": 7})",
                    "\"sweep_options\" is not an object"}));

TEST_F(SetupFileTest, FilesThatAreNoSetupNameThemselves) {
  EXPECT_EQ(ReadSetup((folder_ / "missing.json").string()).error,
            "setup '" + (folder_ / "missing.json").string() + "': no such file");
  EXPECT_NE(ReadSetup(folder_.string()).error.find("not a file"), std::string::npos);
  const std::string binary = WriteInFolder("binary.json", std::string("\x00\xff\x10", 3));
  EXPECT_NE(ReadSetup(binary).error.find("not JSON"), std::string::npos);
}

TEST_F(SetupFileTest, FailedWriteKeepsTheOldFile) {
  const std::string path = WriteInFolder("kept.json", "old");
  std::string error;
  // A folder where the file should be cannot be replaced; nor can a file in
  // a folder that does not exist be written.
  EXPECT_FALSE(WriteSetup(folder_.string(), FullSetupOf("diode-ch2"), &error));
  EXPECT_FALSE(WriteSetup((folder_ / "no" / "x.json").string(), FullSetupOf("diode-ch2"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFile(path), "old");
}

TEST(DefaultSetupFolderTest, FollowsXdgConfigHome) {
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = before ? before : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(DefaultSetupFolder(), "/cfg/semitest/setups");
  if (before)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace semitest
