// The graph window's listing reader: whatever file is opened or whatever lines
// arrive, reading never fails, and the curves it builds point at the rows it
// kept.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "plot/core/listing_reader.h"
#include "plot/core/plot_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the ranges a live run would know; the rest is the text.
  semitest::ListingContext context;
  if (size > 0 && (data[0] & 1)) context.ch1Range = data[0] >> 4;
  if (size > 0 && (data[0] & 2)) context.ch2Range = (data[0] >> 2) & 7;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t from = size > 0 ? 1 : 0;
  while (from <= text.size()) {
    const std::size_t end = text.find('\n', from);
    lines.emplace_back(text.substr(from, end == std::string_view::npos ? end : end - from));
    if (end == std::string_view::npos) break;
    from = end + 1;
  }

  semitest::ListingReader reader(context);
  std::size_t added = 0;
  for (const std::string& line : lines) {
    const std::size_t before = reader.Model().pointCount;
    const bool point = reader.Feed(line);
    FUZZ_CHECK(reader.Model().pointCount == before + (point ? 1 : 0),
               "Feed's answer and the point count disagree");
    if (point) ++added;
  }
  const semitest::PlotModel& model = reader.Model();
  std::size_t points = 0;
  for (const semitest::Curve& curve : model.curves) {
    for (const semitest::PlotPoint& point : curve.points) {
      FUZZ_CHECK(point.row < model.rows.size(), "a point without its row");
      ++points;
    }
  }
  FUZZ_CHECK(points == added, "curves hold other points than were added");

  // Reading the whole text at once gives the same curves.
  const std::optional<semitest::PlotModel> whole = semitest::ReadListing(lines, context);
  if (whole) {
    FUZZ_CHECK(whole->pointCount == model.pointCount, "ReadListing reads another listing");
    (void)semitest::PlotCsv(*whole, context);
  }
  return 0;
}
