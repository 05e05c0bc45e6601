// The runner's run history: what measure and selfcheck record, and the
// history command that lists, shows, exports and deletes the runs.
#include "cli/history_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/history_report.h"
#include "cli/run_cli.h"
#include "history/core/history_store.h"
#include "history/core/run_writer.h"
#include "support/temp_folder_test.h"

namespace semitest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadFile;

struct Result {
  int status;
  std::string out;
  std::string err;
};

class HistoryCommandTest : public testing::TempFolderTest {
 protected:
  HistoryCommandTest() : TempFolderTest("semitest_history_command_") {}

  Result Run(std::vector<std::string> args) {
    args.push_back("--history-db");
    args.push_back(Database());
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
  }
  std::string Database() const { return (folder_ / "history.sqlite").string(); }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  std::vector<RunRecord> Runs() {
    auto store = HistoryStore::Open(Database()).store;
    return store ? store->List() : std::vector<RunRecord>{};
  }
  std::vector<std::string> Lines(std::int64_t id) {
    return HistoryStore::Open(Database()).store->Lines(id);
  }

  static std::vector<std::string> Diode(std::vector<std::string> more = {}) {
    std::vector<std::string> args{"measure",         "diode-ch2", "--virtual-time", "--set",
                                  "MaxIComboBox=20", "--set",     "MptsComboBox=5"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
};

TEST_F(HistoryCommandTest, RecordedRunExportsTheSameBytesAsItsOutputFiles) {
  const Result run = Run(Diode({"-o", File("run.txt"), "--csv", File("run.csv"), "--label",
                                "D7 \"batch\"", "--note", "after reflow"}));
  ASSERT_EQ(run.status, kCliFinished) << run.err;
  EXPECT_THAT(run.err, ::testing::Not(HasSubstr("history")));
  const std::vector<RunRecord> runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].status, RunStatus::Finished);
  EXPECT_EQ(runs[0].label, "D7 \"batch\"");
  EXPECT_EQ(runs[0].kind, "diode-ch2");
  EXPECT_THAT(runs[0].instrument, HasSubstr("sim:"));

  const std::string id = std::to_string(runs[0].id);
  const Result exported =
      Run({"history", "export", id, "-o", File("again.txt"), "--csv", File("again.csv")});
  ASSERT_EQ(exported.status, kCliFinished) << exported.err;
  EXPECT_EQ(ReadFile(File("again.txt")), ReadFile(File("run.txt")));
  EXPECT_FALSE(ReadFile(File("run.txt")).empty());
  EXPECT_EQ(ReadFile(File("again.csv")), ReadFile(File("run.csv")));
  // Without a file the listing goes to standard output as a run without -o writes it.
  std::string lines;
  for (const std::string& line : Lines(runs[0].id)) lines += line + "\n";
  EXPECT_EQ(Run({"history", "export", id}).out, lines);

  const Result shown = Run({"history", "show", id});
  EXPECT_THAT(shown.out, HasSubstr("setting MptsComboBox: 5\n"));
  EXPECT_THAT(shown.out, HasSubstr("note: after reflow\n"));
  const Result json = Run({"history", "list", "--json"});
  EXPECT_THAT(json.out, HasSubstr("\"label\":\"D7 \\\"batch\\\"\""));
  EXPECT_THAT(json.out, HasSubstr("\"status\":\"finished\""));
  EXPECT_EQ(json.out.front(), '[');
}

TEST_F(HistoryCommandTest, EveryWayARunEndsIsRecordedWithAllItsLines) {
  struct Case {
    std::vector<std::string> args;
    int exitStatus;
    RunStatus recorded;
    std::string message;
  };
  const std::vector<Case> cases{
      {Diode(), kCliFinished, RunStatus::Finished, ""},
      {Diode({"--stop-at-wait", "3"}), kCliStopped, RunStatus::Stopped, ""},
      {Diode({"--set", "SDStartComboBox=abc"}), kCliNotANumber, RunStatus::Failed, "abc"},
      {Diode({"--port", "COM9"}), kCliPortNotOpened, RunStatus::Failed, "RS232C"},
      {{"selfcheck", "--virtual-time"}, kCliFinished, RunStatus::Finished, ""},
      {{"selfcheck", "--virtual-time", "--phase1", "no"}, kCliFinished, RunStatus::Finished, ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", File("listing.txt")});
    const Result run = Run(args);
    ASSERT_EQ(run.status, c.exitStatus) << run.err;
    const RunRecord last = Runs().front();
    EXPECT_EQ(last.status, c.recorded);
    EXPECT_THAT(last.message, HasSubstr(c.message));
    // The recorded lines are the listing's, whatever the ending.
    const Result exported =
        Run({"history", "export", std::to_string(last.id), "-o", File("exported.txt")});
    EXPECT_EQ(exported.status, kCliFinished);
    if (c.exitStatus <= kCliStopped) {
      EXPECT_EQ(ReadFile(File("exported.txt")), ReadFile(File("listing.txt")));
    }
  }
}

TEST_F(HistoryCommandTest, NoHistoryRecordsNothing) {
  ASSERT_EQ(Run(Diode({"--no-history"})).status, kCliFinished);
  EXPECT_FALSE(std::filesystem::exists(Database()));
}

TEST_F(HistoryCommandTest, UnusableDatabaseNeverStopsTheMeasurement) {
  // A damaged file: moved aside, the run recorded in a new one.
  std::ofstream(Database(), std::ios::binary) << std::string(3000, 'z');
  const Result damaged = Run(Diode({"-o", File("a.txt")}));
  EXPECT_EQ(damaged.status, kCliFinished);
  EXPECT_THAT(damaged.err, HasSubstr("semitest-cli: history: the history database"));
  EXPECT_THAT(damaged.err, HasSubstr("was damaged"));
  EXPECT_EQ(Runs().size(), 1u);

  // A database that cannot be made at all.
  std::ostringstream out, err;
  const int status =
      RunCli(Diode({"-o", File("b.txt"), "--history-db", File("a.txt") + "/h.sqlite"}), out, err);
  EXPECT_EQ(status, kCliFinished);
  EXPECT_THAT(err.str(), HasSubstr("semitest-cli: history: cannot open the history database"));
  EXPECT_THAT(err.str(), HasSubstr("the run is not recorded"));
  EXPECT_THAT(ReadFile(File("b.txt")), ::testing::EndsWith("\r\n"));
}

TEST_F(HistoryCommandTest, ListFiltersAndDelete) {
  ASSERT_EQ(Run(Diode({"--label", "alpha 1"})).status, kCliFinished);
  ASSERT_EQ(Run(Diode({"--label", "beta", "--stop-at-wait", "2"})).status, kCliStopped);
  ASSERT_EQ(Run({"selfcheck", "--virtual-time", "--label", "Alpha 2"}).status, kCliFinished);

  const auto ids = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"history", "list"});
    const Result listed = Run(args);
    EXPECT_EQ(listed.status, kCliFinished) << listed.err;
    std::string labels;
    for (const RunRecord& run : Runs())
      if (listed.out.find("  " + run.label + "\n") != std::string::npos) labels += run.label + ";";
    return labels;
  };
  EXPECT_EQ(ids({}), "Alpha 2;beta;alpha 1;");
  EXPECT_EQ(ids({"--label", "ALPHA"}), "Alpha 2;alpha 1;");
  EXPECT_EQ(ids({"--kind", "selfcheck"}), "Alpha 2;");
  EXPECT_EQ(ids({"--status", "stopped"}), "beta;");
  EXPECT_EQ(ids({"--since", "2000-01-01"}), "Alpha 2;beta;alpha 1;");
  EXPECT_EQ(ids({"--since", "2999-01-01T00:00Z"}), "");

  const std::string beta = std::to_string(Runs()[1].id);
  ASSERT_EQ(Run({"history", "edit", beta, "--note", "re-test"}).status, kCliFinished);
  EXPECT_EQ(Runs()[1].note, "re-test");
  EXPECT_EQ(Runs()[1].label, "beta");
  EXPECT_EQ(Run({"history", "delete", beta}).status, kCliFinished);
  EXPECT_EQ(Runs().size(), 2u);
  const Result gone = Run({"history", "show", beta});
  EXPECT_EQ(gone.status, kCliNoSuchRun);
  EXPECT_EQ(gone.err, "semitest-cli: history: no run " + beta + "\n");
  EXPECT_EQ(Run({"history", "export", beta}).status, kCliNoSuchRun);
  EXPECT_EQ(Run({"history", "delete", beta}).status, kCliNoSuchRun);
}

// The transfer curves are recorded under their kinds with the values their
// analysis finds, and --where picks runs by those values.
TEST_F(HistoryCommandTest, TransferRunsAreRecordedWithTheirKindsAndValues) {
  ASSERT_EQ(Run({"measure", "bjt-gummel", "--virtual-time", "--ch1-range", "15", "--ch2-range", "4",
                 "--set", "MaxBIComboBox=100", "--label", "gummel"})
                .status,
            kCliFinished);
  ASSERT_EQ(Run({"measure", "fet-transfer-power", "--virtual-time", "--ch1-range", "15", "--label",
                 "fet"})
                .status,
            kCliFinished);
  const std::vector<RunRecord> runs = Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].kind, "fet-transfer-power");
  EXPECT_EQ(runs[1].kind, "bjt-gummel");
  const auto listed = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"history", "list"});
    const Result result = Run(args);
    EXPECT_EQ(result.status, kCliFinished) << result.err;
    return std::string(result.out.find("  gummel\n") != std::string::npos ? "gummel;" : "") +
           (result.out.find("  fet\n") != std::string::npos ? "fet;" : "");
  };
  EXPECT_EQ(listed({"--kind", "bjt-gummel"}), "gummel;");
  EXPECT_EQ(listed({"--where", "n(Ic) < 1.1 and beta(max) > 100"}), "gummel;");
  EXPECT_EQ(listed({"--where", "Vth(gm) < -1"}), "fet;");
}

// The KIND column is as wide as the longest kind it shows, so the columns
// after it stay in line; a table whose kinds all fit is as it always was.
TEST(HistoryRunTable, KindColumnTakesTheLongestKindShown) {
  const auto run = [](std::int64_t id, const char* kind, RunStatus status) {
    RunRecord record;
    record.id = id;
    record.kind = kind;
    record.startedAt = "2026-12-13T10:00:00.000Z";
    record.status = status;
    record.pointCount = 12;
    record.label = "lab";
    return record;
  };
  std::ostringstream fitting;
  WriteRunTable({run(2, "diode-ch2", RunStatus::Finished), run(1, "selfcheck", RunStatus::Stopped)},
                fitting);
  EXPECT_EQ(fitting.str(),
            "    ID  STARTED (UTC)             KIND            STATUS       POINTS  LABEL\n"
            "     2  2026-12-13T10:00:00.000Z  diode-ch2       finished         12  lab\n"
            "     1  2026-12-13T10:00:00.000Z  selfcheck       stopped          12  lab\n");

  std::ostringstream wide;
  WriteRunTable(
      {run(2, "fet-transfer-power", RunStatus::Finished), run(1, "diode-ch2", RunStatus::Stopped)},
      wide);
  EXPECT_EQ(wide.str(),
            "    ID  STARTED (UTC)             KIND                STATUS       POINTS  LABEL\n"
            "     2  2026-12-13T10:00:00.000Z  fet-transfer-power  finished         12  lab\n"
            "     1  2026-12-13T10:00:00.000Z  diode-ch2           stopped          12  lab\n");

  std::ostringstream ranked;
  WriteRankTable({{run(3, "fet-transfer-small", RunStatus::Finished), std::nullopt}}, ranked);
  EXPECT_THAT(ranked.str(), HasSubstr("KIND                STATUS"));
  EXPECT_THAT(ranked.str(), HasSubstr("fet-transfer-small  finished"));
}

TEST_F(HistoryCommandTest, UsageErrorsSayWhatIsWrong) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"history"}, "history needs list, show, export, edit or delete"},
      {{"history", "edit", "1"}, "history edit needs --label TEXT or --note TEXT"},
      {{"history", "purge"}, "unknown history command 'purge'"},
      {{"history", "show"}, "history show needs a run ID"},
      {{"history", "show", "x1"}, "a run ID is a whole number from 1, not 'x1'"},
      {{"history", "list", "--since", "March"}, "--since needs an ISO 8601 date"},
      {{"history", "list", "--status", "lost"}, "--status needs finished"},
      {{"history", "show", "1", "--json"}, "--json is an option of history list"},
      {{"history", "list", "-o", "x"}, "-o is an option of history export"},
      {{"history", "list", "extra"}, "unexpected argument 'extra'"},
      {{"history", "export", "1", "--plot-size", "5x5"}, "--plot-size needs WIDTHxHEIGHT"},
      {{"history", "list", "--where", "n<1; DROP TABLE runs"},
       "--where: at character 4: expected 'and' or the end, found ';'"},
      {{"history", "list", "--where", ""}, "--where: the expression is empty"},
      {{"history", "list", "--sort", "n desc"}, "--sort needs the name of an extracted value"},
      {{"history", "list", "--sort", "-"}, "not '-'"},
      {{"history", "list", "--extract"}, "--extract is an option of history show"},
      {{"history", "show", "1", "--where", "n<2"}, "--where is an option of history list"},
  };
  for (const auto& [args, message] : cases) {
    const Result result = Run(args);
    EXPECT_EQ(result.status, kCliUsageError) << args.back();
    EXPECT_THAT(result.err, HasSubstr(message));
  }
}

TEST_F(HistoryCommandTest, FinishedRunKeepsTheValuesTheAnalysisFindsInItsListing) {
  const Result run = Run({"measure", "diode-autorange", "--virtual-time", "-o", File("pn.txt")});
  ASSERT_EQ(run.status, kCliFinished) << run.err;
  EXPECT_EQ(run.err, "");
  std::ostringstream analysed, analyseErr;
  ASSERT_EQ(RunCli({"analyse", File("pn.txt")}, analysed, analyseErr), kCliFinished);

  const Result shown = Run({"history", "show", "1", "--extract"});
  ASSERT_EQ(shown.status, kCliFinished) << shown.err;
  // Every value the analysis determined, stored as it printed it.
  std::istringstream analysedLines(analysed.str());
  std::string expected;
  for (std::string line; std::getline(analysedLines, line);)
    if (line.find("95 %") != std::string::npos) expected += line + "\n";
  EXPECT_THAT(expected, HasSubstr("n = "));
  EXPECT_EQ(shown.out, expected);

  // A sweep that determines nothing is recorded as usual, without values.
  ASSERT_EQ(Run(Diode({"--set", "SDEndComboBox=0.3"})).status, kCliFinished);
  ASSERT_EQ(Runs().size(), 2u);
  EXPECT_EQ(Runs()[0].status, RunStatus::Finished);
  EXPECT_THAT(Run({"history", "show", "2", "--extract"}).out, HasSubstr("no extracted values"));

  const auto listed = [&](const std::string& where, const std::string& sort) {
    std::vector<std::string> args{"history", "list", "--json", "--where", where};
    if (!sort.empty()) args.insert(args.end(), {"--sort", sort});
    const Result result = Run(args);
    EXPECT_EQ(result.status, kCliFinished) << result.err;
    return result.out;
  };
  EXPECT_THAT(listed("n>1 and n<3 and Is>0", "-n"), HasSubstr("{\"id\":1,"));
  EXPECT_THAT(listed("n>1 and n<3 and Is>0", ""), Not(HasSubstr("{\"id\":2,")));
  EXPECT_EQ(listed("n>3", "Is"), "[]\n");

  // The JSON list carries each run's values by name.
  const nlohmann::json all = nlohmann::json::parse(Run({"history", "list", "--json"}).out);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[0]["values"].empty());
  const nlohmann::json& values = all[1]["values"];
  ASSERT_TRUE(values.contains("n") && values.contains("Is"));
  const std::vector<RunValue> stored = HistoryStore::Open(Database()).store->Values(1);
  EXPECT_EQ(values.size(), stored.size());
  for (const RunValue& value : stored)
    EXPECT_NEAR(values[value.name].get<double>(), value.value, 1e-9 * std::abs(value.value));
}

}  // namespace
}  // namespace semitest

namespace semitest {
namespace {

// Runs ranked by the likeness of their curves to a reference run.
class HistoryRankTest : public HistoryCommandTest {
 protected:
  // A 20-point diode sweep on CH2 of the simulated `device`, with `more` options.
  Result Measure(const std::string& device, std::vector<std::string> more = {}) {
    std::vector<std::string> args{
        "measure",         "diode-ch2", "--virtual-time",   "--instrument",
        "sim:" + device,   "--set",     "MaxIComboBox=20",  "--set",
        "MptsComboBox=20", "-o",        File("listing.txt")};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
  // The IDs of `history rank` as listed, one a line, with their distance column.
  std::vector<std::pair<std::string, std::string>> Ranked(std::vector<std::string> args) {
    const Result result = Run(args);
    EXPECT_EQ(result.status, kCliFinished) << result.err;
    std::vector<std::pair<std::string, std::string>> rows;
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_THAT(line, HasSubstr("DISTANCE (A)"));
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string id, distance;
      fields >> id >> distance;
      if (distance == "not") distance = "not comparable";
      rows.emplace_back(id, distance);
    }
    return rows;
  }
};

TEST_F(HistoryRankTest, RunsOfTheReferencesKindAreListedNearestFirst) {
  ASSERT_EQ(Measure("diode-ch2").status, kCliFinished);                        // 1: the reference
  ASSERT_EQ(Measure("diode-rs").status, kCliFinished);                         // 2
  ASSERT_EQ(Measure("diode-ch2", {"--sim-noise", "3"}).status, kCliFinished);  // 3
  ASSERT_EQ(Run({"measure", "diode-ch1", "--virtual-time", "-o", File("ch1.txt")}).status,
            kCliFinished);                               // 4: another kind
  ASSERT_EQ(Measure("diode-ch2").status, kCliFinished);  // 5: identical
  // 6: reverse voltages only, where the reference measured none.
  ASSERT_EQ(
      Measure("diode-ch2", {"--set", "SDStartComboBox=-2", "--set", "SDEndComboBox=-1"}).status,
      kCliFinished);

  const auto ranked = Ranked({"history", "rank", "1"});
  ASSERT_EQ(ranked.size(), 4u);
  EXPECT_EQ(ranked[0], (std::pair<std::string, std::string>{"5", "0.0000e+00"}));
  EXPECT_EQ(ranked[1].first, "3");
  EXPECT_EQ(ranked[2].first, "2");
  EXPECT_EQ(ranked[3], (std::pair<std::string, std::string>{"6", "not comparable"}));
  EXPECT_LT(std::stod(ranked[1].second), std::stod(ranked[2].second));
  EXPECT_GT(std::stod(ranked[1].second), 0);

  // --where narrows the runs ranked as it narrows a list; --limit keeps the first.
  const auto withRs = Ranked({"history", "rank", "1", "--where", "Rs>10"});
  ASSERT_EQ(withRs.size(), 1u);
  EXPECT_EQ(withRs[0].first, "2");
  EXPECT_EQ(Ranked({"history", "rank", "1", "--limit", "2"}).size(), 2u);

  const nlohmann::json json = nlohmann::json::parse(Run({"history", "rank", "1", "--json"}).out);
  ASSERT_EQ(json.size(), 4u);
  EXPECT_EQ(json[0]["id"], 5);
  EXPECT_EQ(json[0]["distance"], 0.0);
  EXPECT_EQ(json[0]["compared_points"], 20);
  EXPECT_EQ(json[0]["kind"], "diode-ch2");
  EXPECT_TRUE(json[0]["values"].contains("n"));
  EXPECT_TRUE(json[3]["distance"].is_null());
  EXPECT_EQ(json[3]["compared_points"], 0);
}

TEST_F(HistoryRankTest, ARankNeedsAReferenceWithCurves) {
  ASSERT_EQ(Run({"selfcheck", "--virtual-time", "-o", File("check.txt")}).status, kCliFinished);
  const Result selfcheck = Run({"history", "rank", "1"});
  EXPECT_EQ(selfcheck.status, kCliFailed);
  EXPECT_EQ(selfcheck.err,
            "semitest-cli: history: run 1 holds no measured curves to compare with\n");
  EXPECT_EQ(Run({"history", "rank", "9"}).status, kCliNoSuchRun);

  const std::vector<std::pair<std::vector<std::string>, std::string>> usage{
      {{"history", "rank"}, "history rank needs a run ID"},
      {{"history", "rank", "1", "--limit", "0"}, "--limit needs a whole number from 1, not '0'"},
      {{"history", "list", "--limit", "3"}, "--limit is an option of history rank"},
      {{"history", "rank", "1", "--sort", "n"}, "--sort is an option of history list"},
  };
  for (const auto& [args, message] : usage) {
    const Result result = Run(args);
    EXPECT_EQ(result.status, kCliUsageError) << args.back();
    EXPECT_THAT(result.err, HasSubstr(message));
  }
}

// A run that ends early keeps the values its points allow, however it ended:
// STOP, a failure, or a program gone half-way (marked interrupted later).
TEST_F(HistoryRankTest, RunsEndedEarlyKeepTheValuesTheirPointsAllow) {
  ASSERT_EQ(Measure("diode-ch2", {"--stop-at-wait", "17"}).status, kCliStopped);
  const RunRecord stopped = Runs().front();
  ASSERT_EQ(stopped.status, RunStatus::Stopped);
  const std::vector<std::string> lines = Lines(stopped.id);
  const std::vector<RunValue> expected =
      ExtractRunValues(lines, stopped.ch1Range, stopped.ch2Range);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(HistoryStore::Open(Database()).store->Values(stopped.id), expected);

  auto store = HistoryStore::Open(Database()).store;
  RunRecord record = stopped;
  record.settings.clear();
  const auto writeLines = [&](RunWriter& writer) {
    EXPECT_TRUE(writer.Begin(record));
    for (const std::string& line : lines) writer.AppendLine(line);
  };
  RunWriter failing(*store, {});
  writeLines(failing);
  failing.Finish(RunStatus::Failed, "the controller stopped answering");
  EXPECT_EQ(store->Values(failing.RunId()), expected);

  std::int64_t interruptedId = 0;
  {
    // Its clock a second on at every line: each line is committed at once.
    auto clock = std::chrono::steady_clock::now();
    RunWriter gone(*store, {}, [&] { return clock += std::chrono::seconds(1); });
    writeLines(gone);
    interruptedId = gone.RunId();
  }
  EXPECT_EQ(HistoryStore::Open(Database()).store->MarkInterruptedRuns(),
            std::vector<std::int64_t>{interruptedId});
  EXPECT_EQ(store->Find(interruptedId)->status, RunStatus::Interrupted);
  EXPECT_EQ(store->Lines(interruptedId), lines);
  EXPECT_EQ(store->Values(interruptedId), expected);
}

}  // namespace
}  // namespace semitest
