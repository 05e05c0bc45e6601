#include "history/core/history_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "history/core/history_schema.h"
#include "history/core/sqlite_connection.h"
#include "support/temp_folder_test.h"

namespace semitest {
namespace {

using testing::ReadFile;

class HistoryStoreTest : public testing::TempFolderTest {
 protected:
  HistoryStoreTest() : TempFolderTest("semitest_history_store_") {}
  std::string DatabasePath() const { return (folder_ / "data" / "history.sqlite").string(); }

  std::unique_ptr<HistoryStore> OpenOrFail(const std::string& path) {
    HistoryStore::Opened opened = HistoryStore::Open(path);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.notice, "");
    return std::move(opened.store);
  }

  static RunRecord Record(std::string kind, std::string started, std::string label,
                          RunStatus status) {
    RunRecord record;
    record.kind = std::move(kind);
    record.startedAt = std::move(started);
    record.endedAt = record.startedAt;
    record.label = std::move(label);
    record.status = status;
    return record;
  }
};

TEST_F(HistoryStoreTest, NewDatabaseHasTheCurrentSchemaInWalMode) {
  auto store = OpenOrFail(DatabasePath());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(HistorySchemaVersion(store->Connection()), kHistorySchemaVersion);
  SqliteStatement mode(store->Connection(), "PRAGMA journal_mode");
  ASSERT_TRUE(mode.Step());
  EXPECT_EQ(mode.Text(0), "wal");
  // A second program opening it finds the schema there.
  EXPECT_NE(OpenOrFail(DatabasePath()), nullptr);
}

TEST_F(HistoryStoreTest, FirstVersionFixtureOpensWithItsRunsAndLinesIntact) {
  const std::string path = (folder_ / "history.sqlite").string();
  std::filesystem::copy_file(HISTORY_V1_FIXTURE, path);
  auto store = OpenOrFail(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(HistorySchemaVersion(store->Connection()), kHistorySchemaVersion);

  const std::vector<RunRecord> runs = store->List();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].kind, "selfcheck");  // newest first
  EXPECT_EQ(runs[0].status, RunStatus::Interrupted);
  const std::optional<RunRecord> diode = store->Find(1);
  ASSERT_TRUE(diode);
  EXPECT_EQ(diode->label, "D1 batch 7");
  EXPECT_EQ(diode->note, "first sample");
  EXPECT_EQ(diode->instrument, "sim:1n4148");
  EXPECT_EQ(diode->ch2Range, 3);
  EXPECT_EQ(diode->waitTime, 500);
  EXPECT_EQ(diode->pointCount, 2);
  const std::vector<std::pair<std::string, std::string>> settings{{"SDStartComboBox", "0"},
                                                                  {"SDEndComboBox", "0.8"}};
  EXPECT_EQ(diode->settings, settings);
  const std::vector<std::string> lines{"! credit one", "! Generate at 2026/01/05  9:00:00",
                                       " 0.100 ,  1.0E-9", " 0.200 ,  2.0E-9 "};
  EXPECT_EQ(store->Lines(1), lines);
}

TEST_F(HistoryStoreTest, FirstVersionFixtureGainsTheValuesTableAndKeepsItsRuns) {
  const std::string path = (folder_ / "history.sqlite").string();
  std::filesystem::copy_file(HISTORY_V1_FIXTURE, path);
  auto store = OpenOrFail(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(HistorySchemaVersion(store->Connection()), 2);
  EXPECT_EQ(store->Count(), 2);
  EXPECT_EQ(store->Lines(1).size(), 4u);
  EXPECT_TRUE(store->Values(1).empty());

  const std::vector<RunValue> values{{"Is", 2.5e-9, "A", 2.4e-9, 2.6e-9, "Lambert W fit"},
                                     {"n", 1.9, "", 1.88, 1.92, "Lambert W fit"}};
  ReplaceRunValues(store->Connection(), 1, values);
  store.reset();
  store = OpenOrFail(path);  // opening again migrates nothing and keeps them
  EXPECT_EQ(store->Values(1), values);
  RunFilter steep;
  steep.values = {{"n", ValueCondition::Comparison::Greater, 1.5, 0.05}};
  EXPECT_EQ(store->Count(steep), 1);
  EXPECT_TRUE(store->Delete(1));
  EXPECT_EQ(store->Count(steep), 0);
  SqliteStatement left(store->Connection(), "SELECT COUNT(*) FROM run_values");
  ASSERT_TRUE(left.Step());
  EXPECT_EQ(left.Integer(0), 0);
}

TEST_F(HistoryStoreTest, ValueConditionsSelectAndAValueOrdersTheList) {
  auto store = OpenOrFail(DatabasePath());
  const auto run = [&](const char* started, std::vector<RunValue> values) {
    const std::int64_t id =
        store->Insert(Record("transistor", started, "", RunStatus::Finished), {});
    ReplaceRunValues(store->Connection(), id, values);
    return id;
  };
  const auto hfe = [](double value) { return RunValue{"hFE", value, "", value, value, "m"}; };
  const auto n = [](double value) { return RunValue{"n", value, "", value, value, "m"}; };
  run("2026-03-01T10:00:00.000Z", {hfe(120), n(1.8)});   // 1
  run("2026-03-02T10:00:00.000Z", {hfe(180), n(1.7)});   // 2
  run("2026-03-03T10:00:00.000Z", {hfe(200), n(1.95)});  // 3
  run("2026-03-04T10:00:00.000Z", {});                   // 4: nothing extracted
  run("2026-03-05T10:00:00.000Z", {hfe(150)});           // 5

  struct Case {
    const char* where;
    const char* sort;  // "" keeps the newest first; "-" prefix: descending
    std::vector<std::int64_t> ids;
  };
  for (const Case& c : std::vector<Case>{{"hFE>150 and n<1.9", "", {2}},
                                         {"hFE>=150", "", {5, 3, 2}},
                                         {"hFE=150", "", {5}},
                                         {"n=1.8", "", {1}},
                                         {"n=1.75", "", {}},
                                         {"n<=1.8", "n", {2, 1}},
                                         {"Rs<10", "", {}},
                                         {"", "hFE", {1, 5, 2, 3, 4}},
                                         {"", "-hFE", {3, 2, 5, 1, 4}},
                                         {"hFE>100", "-n", {3, 1, 2, 5}}}) {
    SCOPED_TRACE(std::string(c.where) + " sorted by " + c.sort);
    RunFilter filter;
    if (*c.where != '\0') filter.values = ParseValueConditions(c.where);
    std::string sort = c.sort;
    if (!sort.empty()) {
      filter.descending = sort.front() == '-';
      filter.sortValue = filter.descending ? sort.substr(1) : sort;
    }
    std::vector<std::int64_t> ids;
    for (const RunRecord& record : store->List(filter)) ids.push_back(record.id);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(store->Count(filter), static_cast<std::int64_t>(c.ids.size()));
  }
  RunFilter paged;
  paged.kind = "transistor";
  paged.values = ParseValueConditions("hFE>100");
  paged.sortValue = "hFE";
  paged.descending = false;
  paged.limit = 2;
  paged.offset = 1;
  std::vector<std::int64_t> ids;
  for (const RunRecord& record : store->List(paged)) ids.push_back(record.id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 2}));
}

TEST_F(HistoryStoreTest, DatabaseOfANewerProgramIsRefusedAndLeftAlone) {
  {
    auto store = OpenOrFail(DatabasePath());
    store->Connection().Execute("INSERT INTO schema_version(version) VALUES(99)");
  }
  const std::string before = ReadFile(DatabasePath());
  HistoryStore::Opened opened = HistoryStore::Open(DatabasePath());
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.error.find("schema version 99, newer than this program's " +
                              std::to_string(kHistorySchemaVersion)),
            std::string::npos)
      << opened.error;
  EXPECT_EQ(ReadFile(DatabasePath()), before);
}

TEST_F(HistoryStoreTest, DamagedFileIsMovedAsideUntouchedAndANewOneStarted) {
  std::filesystem::create_directories(folder_ / "data");
  const std::string garbage(5000, 'x');
  std::ofstream(DatabasePath(), std::ios::binary) << garbage;

  HistoryStore::Opened opened = HistoryStore::Open(DatabasePath());
  ASSERT_NE(opened.store, nullptr) << opened.error;
  EXPECT_NE(opened.notice.find("was damaged"), std::string::npos) << opened.notice;
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "data"))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage);
  EXPECT_NE(opened.notice.find(aside[0].string()), std::string::npos);
  EXPECT_EQ(opened.store->Count(), 0);
}

TEST_F(HistoryStoreTest, UnwritableLocationIsAnErrorNotAnException) {
  std::filesystem::create_directories(folder_ / "file");
  // A folder where the database file should be.
  HistoryStore::Opened opened = HistoryStore::Open((folder_ / "file").string());
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.error.find("cannot open the history database"), std::string::npos);
}

TEST_F(HistoryStoreTest, FiltersCombineAndListNewestFirst) {
  auto store = OpenOrFail(DatabasePath());
  store->Insert(
      Record("small-diode", "2026-03-01T10:00:00.000Z", "D1 batch A", RunStatus::Finished),
      {"! a", "1, 2"});
  store->Insert(Record("small-diode", "2026-03-02T10:00:00.000Z", "d1 batch b", RunStatus::Stopped),
                {});
  store->Insert(Record("transistor", "2026-03-03T10:00:00.000Z", "Q7", RunStatus::Finished), {});
  store->Insert(Record("selfcheck", "2026-02-01T10:00:00.000Z", "", RunStatus::Failed), {});

  struct Case {
    RunFilter filter;
    std::vector<std::int64_t> ids;
  };
  RunFilter byKind;
  byKind.kind = "small-diode";
  RunFilter sinceMarch;
  sinceMarch.since = "2026-03-02";
  RunFilter byLabel;
  byLabel.labelContains = "D1 BATCH";
  RunFilter byStatus;
  byStatus.status = RunStatus::Finished;
  RunFilter combined = byLabel;
  combined.status = RunStatus::Stopped;
  RunFilter paged;
  paged.limit = 2;
  paged.offset = 1;
  RunFilter until;
  until.until = "2026-03-01";
  for (const Case& c : std::vector<Case>{{{}, {3, 2, 1, 4}},
                                         {byKind, {2, 1}},
                                         {sinceMarch, {3, 2}},
                                         {byLabel, {2, 1}},
                                         {byStatus, {3, 1}},
                                         {combined, {2}},
                                         {paged, {2, 1}},
                                         {until, {4}}}) {
    std::vector<std::int64_t> ids;
    for (const RunRecord& run : store->List(c.filter)) ids.push_back(run.id);
    EXPECT_EQ(ids, c.ids);
    if (c.filter.limit < 0) {
      EXPECT_EQ(store->Count(c.filter), static_cast<std::int64_t>(c.ids.size()));
    }
  }
  const std::optional<RunRecord> first = store->Find(1);
  EXPECT_EQ(first->lineCount, 2);
  EXPECT_EQ(first->pointCount, 1);
}

TEST_F(HistoryStoreTest, DeleteAndEditLabelTouchOnlyTheirRun) {
  auto store = OpenOrFail(DatabasePath());
  const auto a =
      store->Insert(Record("k", "2026-01-01T00:00:00.000Z", "a", RunStatus::Finished), {"1"});
  const auto b =
      store->Insert(Record("k", "2026-01-02T00:00:00.000Z", "b", RunStatus::Finished), {"2"});
  EXPECT_TRUE(store->SetLabelAndNote(b, "B2", "re-measured"));
  EXPECT_TRUE(store->Delete(a));
  EXPECT_FALSE(store->Delete(a));
  EXPECT_FALSE(store->Find(a));
  EXPECT_TRUE(store->Lines(a).empty());
  EXPECT_EQ(store->Find(b)->label, "B2");
  EXPECT_EQ(store->Find(b)->note, "re-measured");
  EXPECT_EQ(store->Lines(b), std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace semitest
