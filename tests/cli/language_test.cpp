// --language: the runner's Japanese messages in English, its listings the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "cli/headless_host.h"
#include "cli/run_cli.h"
#include "support/process_test.h"
#include "support/temp_folder_test.h"
#include "text/core/messages.h"

namespace semitest {
namespace {

using ::testing::HasSubstr;

struct Result {
  int status;
  std::string out;
  std::string err;
};

std::vector<std::string> With(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

bool HasJapanese(const std::string& utf8) {
  for (const unsigned char c : utf8) {
    if ((c >= 0xE3 && c <= 0xE9) || c == 0xEF) return true;
  }
  return false;
}

class CliLanguageTest : public testing::TempFolderTest {
 protected:
  CliLanguageTest() : TempFolderTest("semitest-cli-language-") {}

  Result Run(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    CliHooks hooks;
    hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
    args.insert(args.end(), {"--virtual-time", "--no-history"});
    const int status = RunCli(args, out, err, hooks);
    return {status, out.str(), err.str()};
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
};

TEST_F(CliLanguageTest, JapaneseMessagesComeInEnglish) {
  struct Case {
    std::vector<std::string> args;
    std::string japanese;
    std::string english;
  };
  const std::vector<Case> cases = {
      {{"measure", "diode-ch2", "--set", "SDEndComboBox=11"},
       "message: 10V以上の電圧を設定することはできません\n",
       "message: A voltage above 10V cannot be set\n"},
      {{"measure", "diode-ch2", "--set", "SDEndComboBox=1,5"},
       "message: '1,5' は浮動小数点数ではありません\n",
       "message: '1,5' is not a valid floating point value\n"},
      {{"measure", "diode-ch2", "--port", "COM9"},
       "message: シリアルポートをオープンできません。RS232Cの設定を確認してください\n",
       "message: Cannot open the serial port. Check the RS232C settings\n"},
      {{"measure", "diode-ch2", "--stop-at-wait", "2"},
       "message: ユーザーによって測定が中止されました\n",
       "message: The measurement was stopped by the user\n"},
      {{"selfcheck", "--phase2", "no"},
       "question: 本機の出力端を両方共に開放してください。YESを押すとチェックを開始します。\n",
       "question: Leave both output terminals of the instrument open. Press YES to start the "
       "check.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Result inJapanese = Run(c.args);
    const Result inEnglish = Run(With(c.args, {"--language", "en"}));
    EXPECT_THAT(inJapanese.err, HasSubstr(c.japanese));
    EXPECT_THAT(inEnglish.err, HasSubstr(c.english));
    EXPECT_FALSE(HasJapanese(inEnglish.err)) << inEnglish.err;
    EXPECT_EQ(inEnglish.status, inJapanese.status);
    // The default is Japanese again after an English run.
    EXPECT_EQ(Run(c.args).err, inJapanese.err);
  }
}

TEST_F(CliLanguageTest, ListingsAreTheSameBytesInEitherLanguage) {
  const std::vector<std::vector<std::string>> runs = {
      {"measure", "diode-ch2", "--set", "SDEndComboBox=11"},
      {"measure", "diode-autorange"},
      {"measure", "diode-ch1"},
      {"measure", "transistor"},
      {"measure", "power-fet"},
      {"measure", "small-fet", "--stop-at-wait", "5"},
      {"selfcheck"},
  };
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(::testing::PrintToString(run));
    const Result ja = Run(With(run, {"-o", Path("ja.txt")}));
    const Result en = Run(With(run, {"-o", Path("en.txt"), "--language", "en"}));
    EXPECT_EQ(en.status, ja.status);
    ASSERT_FALSE(testing::ReadFile(folder_ / "ja.txt").empty());
    EXPECT_EQ(testing::ReadFile(folder_ / "en.txt"), testing::ReadFile(folder_ / "ja.txt"));
    // On standard output too (UTF-8 there).
    EXPECT_EQ(Run(With(run, {"--language", "en"})).out, Run(run).out);
  }
}

TEST_F(CliLanguageTest, UnknownLanguageIsAUsageError) {
  for (const char* bad : {"fr", "", "EN"}) {
    const Result r = Run({"measure", "diode-ch2", "--language", bad});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_THAT(r.err, HasSubstr(std::string("semitest-cli: --language needs ja or en, not '") +
                                 bad + "'\n"));
    EXPECT_EQ(r.out, "");
  }
}

// A run the runner stops itself (nobody reads the listing) does not claim the
// user stopped it, in either language.
TEST(HeadlessHostLanguage, AStopNotByTheUserHidesTheStopMessageInEnglishToo) {
  for (const Language language : {Language::Japanese, Language::English}) {
    SetLanguage(language);
    InstrumentState state;
    std::ostringstream messages;
    HeadlessHost host(state, messages, [] { return std::string(); });
    host.StopNotByUser();
    host.ShowMessage(Message(MessageId::StoppedByUser));
    host.ShowMessage(Message(MessageId::StoppedByUserEnglish));
    host.ShowMessage(Message(MessageId::VoltageHigh));
    EXPECT_EQ(messages.str(), "message: " + Message(MessageId::VoltageHigh) + "\n");
  }
  SetLanguage(Language::Japanese);
}

class CliLanguageProcessTest : public testing::ProcessTest {
 protected:
  CliLanguageProcessTest() : ProcessTest("semitest-cli-language-process-") {}
};

TEST_F(CliLanguageProcessTest, TheRunnerSpeaksEnglishWhenAsked) {
  const std::string cli = std::string("'") + SEMITEST_CLI_PATH + "'";
  EXPECT_EQ(RunCommand(cli +
                       " measure diode-ch2 --virtual-time --no-history --language=en "
                       "--set SDEndComboBox=11 -o '" +
                       (folder_ / "en.txt").string() + "'"),
            0);
  EXPECT_THAT(Err(), HasSubstr("message: A voltage above 10V cannot be set\n"));
  EXPECT_FALSE(HasJapanese(Err())) << Err();
  EXPECT_EQ(RunCommand(cli + " --help"), 0);
  EXPECT_THAT(Out(), HasSubstr("--language ja|en"));
}

}  // namespace
}  // namespace semitest
