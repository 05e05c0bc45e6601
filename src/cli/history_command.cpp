#include "cli/history_command.h"

#include "app/core/command_line.h"
#include "cli/cli_help.h"
#include "cli/history_options.h"
#include "cli/history_report.h"
#include "cli/listing_output.h"
#include "cli/output_files.h"
#include "cli/run_cli.h"
#include "cli/run_history.h"
#include "history/core/history_store.h"
#include "history/core/run_ranking.h"
#include "plot/core/listing_reader.h"

namespace semitest {
namespace {

int NoSuchRun(std::int64_t id, std::ostream& err) {
  err << "semitest-cli: history: no run " << id << '\n';
  return kCliNoSuchRun;
}

// -o writes the listing as the data window saves it (standard output
// without any file option), --csv and --plot as a measurement writes them.
int ExportRun(HistoryStore& store, const HistoryOptions& options, std::ostream& out,
              std::ostream& err, const CliHooks& hooks) {
  const std::optional<RunRecord> run = store.Find(options.id);
  if (!run) return NoSuchRun(options.id, err);
  const CliOptions& files = options.files;
  const bool pictureOrPoints = !files.csvFile.empty() || !files.plotFile.empty();
  if (const auto problem = PlotOptionsProblem(files, hooks.drawPlot || hooks.loadPlotDrawer))
    throw UsageError(*problem);
  CliOptions checked = files;
  // Without -o and with --csv or --plot no listing is written: a character
  // device stands for it, so that "-" stays free for the others.
  if (files.outputFile.empty() && pictureOrPoints) checked.outputFile = "/dev/null";
  if (const auto problem = OutputFilesProblem(checked)) throw UsageError(*problem);
  const PlotDrawer draw = PlotDrawerFor(files.plotFile, hooks);

  const std::vector<std::string> lines = store.Lines(options.id);
  int status = kCliFinished;
  bool listingOnStandardOutput = false;
  if (!files.outputFile.empty() || !pictureOrPoints) {
    status = WriteListing(lines, files.outputFile, out, err, kCliFinished);
    listingOnStandardOutput = status != kCliFinished && !files.outputFile.empty();
  }
  if (!pictureOrPoints) return status;
  ListingReader curves(ListingContext{run->ch1Range, run->ch2Range});
  for (const std::string& line : lines) curves.Feed(line);
  const bool plotsKept = WritePlotOutputs(curves, files, draw, out, listingOnStandardOutput, err);
  return plotsKept ? status : kCliFailed;
}

// The runs of the same kind as run `options.id`, nearest first.
int RankRuns(HistoryStore& store, const HistoryOptions& options, std::ostream& out,
             std::ostream& err) {
  const std::optional<RunRecord> reference = store.Find(options.id);
  if (!reference) return NoSuchRun(options.id, err);
  std::vector<RankedRun> ranked;
  try {
    ranked = RankByLikeness(store, *reference, options.filter);
  } catch (const RankingError& e) {
    err << "semitest-cli: history: " << e.what() << '\n';
    return kCliFailed;
  }
  if (options.limit >= 0 && ranked.size() > static_cast<std::size_t>(options.limit))
    ranked.resize(static_cast<std::size_t>(options.limit));
  if (options.json) {
    std::vector<std::vector<RunValue>> values;
    for (const RankedRun& entry : ranked) values.push_back(store.Values(entry.run.id));
    WriteRankJson(ranked, out, values);
  } else {
    WriteRankTable(ranked, out);
  }
  return kCliFinished;
}

int RunAction(HistoryStore& store, const HistoryOptions& options, std::ostream& out,
              std::ostream& err, const CliHooks& hooks) {
  switch (options.action) {
    case HistoryAction::List: {
      const std::vector<RunRecord> runs = store.List(options.filter);
      if (options.json) {
        std::vector<std::vector<RunValue>> values;
        for (const RunRecord& run : runs) values.push_back(store.Values(run.id));
        WriteRunsJson(runs, out, values);
      } else {
        WriteRunTable(runs, out);
      }
      return kCliFinished;
    }
    case HistoryAction::Show: {
      const std::optional<RunRecord> run = store.Find(options.id);
      if (!run) return NoSuchRun(options.id, err);
      if (options.extract)
        WriteRunValues(store.Values(options.id), out);
      else
        WriteRunDetails(*run, out);
      return kCliFinished;
    }
    case HistoryAction::Export:
      return ExportRun(store, options, out, err, hooks);
    case HistoryAction::Edit: {
      const std::optional<RunRecord> run = store.Find(options.id);
      if (!run) return NoSuchRun(options.id, err);
      store.SetLabelAndNote(options.id, options.label.value_or(run->label),
                            options.note.value_or(run->note));
      return kCliFinished;
    }
    case HistoryAction::Delete:
      if (!store.Delete(options.id)) return NoSuchRun(options.id, err);
      return kCliFinished;
    case HistoryAction::Rank:
      return RankRuns(store, options, out, err);
  }
  return kCliFailed;
}

}  // namespace

bool IsHistoryCommand(const std::vector<std::string>& args) {
  return !args.empty() && args.front() == "history";
}

int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const CliHooks& hooks) {
  const HistoryOptions options =
      ParseHistoryOptions(std::vector<std::string>(args.begin() + 1, args.end()));
  if (options.help) {
    out << CliHelpText();
    return kCliFinished;
  }
  const std::string path = HistoryDatabasePath(options.files);
  if (path.empty()) {
    err << "semitest-cli: history: neither XDG_DATA_HOME nor HOME is set; name the database "
           "with --history-db\n";
    return kCliFailed;
  }
  HistoryStore::Opened opened = HistoryStore::Open(path);
  if (!opened.notice.empty()) err << "semitest-cli: history: " << opened.notice << '\n';
  if (!opened.store) {
    err << "semitest-cli: history: " << opened.error << '\n';
    return kCliFailed;
  }
  opened.store->MarkInterruptedRuns();
  return RunAction(*opened.store, options, out, err, hooks);
}

}  // namespace semitest
