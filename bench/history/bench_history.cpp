// The run history's costs: recording a point, what recording adds to a run's
// start, listing 10,000 runs, exporting a long run, and the bytes per point.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/core/listing_file.h"
#include "history/core/history_store.h"
#include "history/core/run_writer.h"
#include "history/core/sqlite_connection.h"

#ifdef SEMITEST_BENCH_HISTORY_WINDOW
#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include "history/ui/history_window.h"
#include "history/ui/run_table_model.h"
#include "widgets/ui/ui_dialogs.h"
#endif

namespace semitest {
namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("semitest_bench_history_" + name);
  return folder;
}

std::unique_ptr<HistoryStore> FreshStore(const std::string& name) {
  const fs::path folder = BenchFolder(name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return HistoryStore::Open((folder / "history.sqlite").string()).store;
}

// A data line as a diode sweep writes it.
std::string PointLine(int i) {
  return std::to_string(i * 0.001).substr(0, 5) + "       ,       12.500       ,       " +
         std::to_string(i * 0.0007).substr(0, 5) + "       ,       0.000";
}

RunRecord BenchRecord(int i) {
  RunRecord record;
  record.kind = i % 3 == 0 ? "transistor" : "diode-ch2";
  record.label = "batch " + std::to_string(i % 50);
  record.instrument = "sim:diode-ch2 seed 1 noise off errors off";
  record.settings = {{"SDStartComboBox", "0"},
                     {"SDEndComboBox", "0.7"},
                     {"MptsComboBox", "400"},
                     {"MaxIComboBox", "20"}};
  record.status = i % 7 == 0 ? RunStatus::Stopped : RunStatus::Finished;
  return record;
}

// Appending points with the real clock: a commit once a second.
void BM_RecordPointBatched(benchmark::State& state) {
  auto store = FreshStore("batched");
  RunWriter writer(*store, nullptr);
  writer.Begin(BenchRecord(0));
  int i = 0;
  for (auto _ : state) writer.AppendLine(PointLine(++i));
  writer.Finish(RunStatus::Finished);
}
BENCHMARK(BM_RecordPointBatched);

// The worst case: a commit for every point (a sweep slower than one point a second).
void BM_RecordPointCommitEach(benchmark::State& state) {
  auto store = FreshStore("each");
  std::chrono::steady_clock::time_point now{};
  RunWriter writer(*store, nullptr, [&] { return now; });
  writer.Begin(BenchRecord(0));
  int i = 0;
  for (auto _ : state) {
    now += std::chrono::seconds(1);
    writer.AppendLine(PointLine(++i));
  }
  writer.Finish(RunStatus::Finished);
}
BENCHMARK(BM_RecordPointCommitEach);

// What recording adds to a 2-point run: open the database (with 100 runs in
// it), look for interrupted runs, record the run and its lines, finish.
void BM_RecordingAddedToATwoPointRun(benchmark::State& state) {
  const std::string path = (BenchFolder("startup") / "history.sqlite").string();
  {
    auto store = FreshStore("startup");
    for (int i = 0; i < 100; ++i) store->Insert(BenchRecord(i), {"! a", PointLine(i)});
  }
  for (auto _ : state) {
    HistoryStore::Opened opened = HistoryStore::Open(path);
    opened.store->MarkInterruptedRuns();
    RunWriter writer(*opened.store, nullptr);
    writer.Begin(BenchRecord(1));
    for (int i = 0; i < 10; ++i) writer.AppendLine(i < 8 ? "! header" : PointLine(i));
    writer.Finish(RunStatus::Finished);
  }
}
BENCHMARK(BM_RecordingAddedToATwoPointRun)->Unit(benchmark::kMillisecond);

// 10,000 runs of 400 points, made once and kept between runs of the benchmark.
std::string TenThousandRuns() {
  const fs::path folder = BenchFolder("list");
  const std::string path = (folder / "history.sqlite").string();
  if (fs::exists(folder / "complete")) return path;
  auto store = FreshStore("list");
  std::vector<std::string> lines{"! credit", "! credit", "! Generate at 1/2/2026  3:04:05"};
  for (int i = 0; i < 400; ++i) lines.push_back(PointLine(i));
  for (int i = 0; i < 10000; ++i) {
    RunRecord record = BenchRecord(i);
    record.startedAt = "2026-01-01T00:00:00.000Z";
    record.startedAt[12] = static_cast<char>('0' + i % 10);
    record.startedAt[15] = static_cast<char>('0' + i / 1000 % 6);
    store->Insert(record, lines);
  }
  std::ofstream(folder / "complete") << "";
  return path;
}

// The first screen of the history window: 50 runs, a label filter, newest first.
void BM_ListFirstScreenOf10000Runs(benchmark::State& state) {
  const std::string path = TenThousandRuns();
  for (auto _ : state) {
    auto store = HistoryStore::Open(path).store;
    RunFilter filter;
    filter.labelContains = "batch 1";
    filter.status = RunStatus::Finished;
    filter.limit = 50;
    benchmark::DoNotOptimize(store->Count(filter));
    benchmark::DoNotOptimize(store->List(filter));
  }
}
BENCHMARK(BM_ListFirstScreenOf10000Runs)->Unit(benchmark::kMillisecond);

#ifdef SEMITEST_BENCH_HISTORY_WINDOW
// The history window's first screen over 10,000 runs: made, a label filter
// typed, sorted by kind, shown and painted.
void BM_WindowFirstScreenOf10000Runs(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_history";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  const std::string path = TenThousandRuns();
  QtUiDialogs dialogs;
  for (auto _ : state) {
    auto store = HistoryStore::Open(path).store;
    HistoryWindow window(*store, dialogs);
    window.findChild<QLineEdit*>(QStringLiteral("HistoryLabelFilter"))
        ->setText(QStringLiteral("batch 1"));
    window.Table().sortByColumn(RunTableModel::Kind, Qt::AscendingOrder);
    window.ShowHistory();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
  }
}
BENCHMARK(BM_WindowFirstScreenOf10000Runs)->Unit(benchmark::kMillisecond);
#endif

// `history list`: every one of the 10,000 runs.
void BM_ListAll10000Runs(benchmark::State& state) {
  const std::string path = TenThousandRuns();
  for (auto _ : state) {
    auto store = HistoryStore::Open(path).store;
    benchmark::DoNotOptimize(store->List());
  }
  state.counters["bytes_per_point"] = static_cast<double>(fs::file_size(path)) / (10000.0 * 403);
}
BENCHMARK(BM_ListAll10000Runs)->Unit(benchmark::kMillisecond);

// Export of a 100,000-point run: its lines read back and encoded as the data
// window saves them.
void BM_Export100000Points(benchmark::State& state) {
  auto store = FreshStore("export");
  std::vector<std::string> lines;
  for (int i = 0; i < 100000; ++i) lines.push_back(PointLine(i));
  const std::int64_t id = store->Insert(BenchRecord(0), lines);
  store->Connection().Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  const double bytes = static_cast<double>(fs::file_size(store->Path()));
  for (auto _ : state) {
    const std::vector<std::string> read = store->Lines(id);
    benchmark::DoNotOptimize(EncodeListing(read, ListingEncoding::Cp932));
  }
  state.counters["bytes_per_point"] = bytes / 100000.0;
}
BENCHMARK(BM_Export100000Points)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace semitest
