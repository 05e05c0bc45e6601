#include "history/core/run_ranking.h"

#include <algorithm>
#include <string>

#include "plot/core/listing_reader.h"

namespace semitest {
namespace {

std::optional<PlotModel> CurvesOf(HistoryStore& store, const RunRecord& run) {
  return ReadListing(store.Lines(run.id), ListingContext{run.ch1Range, run.ch2Range});
}

}  // namespace

std::vector<RankedRun> RankByLikeness(HistoryStore& store, const RunRecord& reference,
                                      RunFilter filter) {
  const std::optional<PlotModel> ours = CurvesOf(store, reference);
  if (!ours || ours->pointCount == 0)
    throw RankingError("run " + std::to_string(reference.id) +
                       " holds no measured curves to compare with");
  filter.kind = reference.kind;
  filter.sortKey = RunFilter::SortKey::Started;
  filter.sortValue.clear();
  filter.descending = true;
  filter.limit = -1;
  filter.offset = 0;
  std::vector<RankedRun> ranked;
  for (RunRecord& run : store.List(filter)) {
    if (run.id == reference.id) continue;
    const std::optional<PlotModel> theirs = CurvesOf(store, run);
    std::optional<CurveDistance> distance;
    if (theirs) distance = DistanceBetween(*ours, *theirs);
    ranked.push_back({std::move(run), distance});
  }
  // Newest first already: a stable sort keeps that order among equals.
  std::stable_sort(ranked.begin(), ranked.end(), [](const RankedRun& a, const RankedRun& b) {
    if (!a.distance || !b.distance) return a.distance.has_value() && !b.distance.has_value();
    return a.distance->rmsAmps < b.distance->rmsAmps;
  });
  return ranked;
}

}  // namespace semitest
