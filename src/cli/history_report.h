#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "history/core/run_ranking.h"
#include "history/core/run_record.h"
#include "history/core/run_values.h"

namespace semitest {

// `history list`: one line a run, newest first, under a title line.
void WriteRunTable(const std::vector<RunRecord>& runs, std::ostream& out);

// `history list --json`: one JSON array of objects with the fields id, kind,
// started_at, ended_at, status, message, instrument, ch1_range, ch2_range,
// wait_time, program_version, label, note, lines, points, and values (the
// extracted values by name: {"n":1.752,...}; `values` holds them run by run,
// or is empty when none are wanted).
void WriteRunsJson(const std::vector<RunRecord>& runs, std::ostream& out,
                   const std::vector<std::vector<RunValue>>& values = {});

// `history rank`: the ranked runs under a title line, nearest first: the
// run's ID, its distance (the RMS current difference in A) and the number of
// points compared, then the columns of `history list`; a run that cannot be
// compared says "not comparable".
void WriteRankTable(const std::vector<RankedRun>& ranked, std::ostream& out);

// `history rank --json`: the objects of `history list --json` with two more
// fields, distance (A; null when not comparable) and compared_points.
void WriteRankJson(const std::vector<RankedRun>& ranked, std::ostream& out,
                   const std::vector<std::vector<RunValue>>& values);

// `history show`: the run's settings and summary, "name: value" a line.
void WriteRunDetails(const RunRecord& run, std::ostream& out);

// `history show --extract`: the run's extracted values, one a line:
// "n = 1.752 [1.749, 1.755]  (method)", or a line saying there are none.
void WriteRunValues(const std::vector<RunValue>& values, std::ostream& out);

// `text` as a JSON string, quotes included.
std::string JsonString(const std::string& text);

}  // namespace semitest
