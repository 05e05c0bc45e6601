#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/core/plot_model.h"

namespace semitest {

// What the header and the column title of a transfer-curve listing (FET
// transfer, Gummel plot) say about how to read its data lines.
struct TransferLayout {
  ListingKind kind = ListingKind::PowerFetTransfer;
  std::string ch2Unit;  // "mA" or "uA", from the column title
  // The current limits (each in its supply's unit) and the full scales of
  // the ranges (CH1 in mA, CH2 in ch2Unit); NaN or 0 when the header lacks them.
  double heldLimit = 0, sweptLimit = 0;
  double ch1FullScale = 0, ch2FullScale = 0;
};

// The layout when `header` (the comment lines so far) and the column title
// (`columns`, without its blanks) are those of a transfer listing.
std::optional<TransferLayout> RecogniseTransferListing(const std::vector<std::string>& header,
                                                       std::string_view columns);

// Axes, units, CSV columns and (for the Gummel plot) the curves Ic and Ib.
void SetUpTransferModel(const TransferLayout& layout, PlotModel& model);

// Adds the points of one data line: one point on the curve of its held
// voltage (FET transfer), or one on Ic and one on Ib, both in mA (Gummel
// plot); the row is the line's six values, and a seventh, the spread of the
// main current (Id, Ic), when the model has the spread column. A FET curve
// holds `curvePoints` points when that is known (not 0); else a new curve
// starts where the held voltage changes. `returnStarts`: the point is the
// first of its curves' way back. False when the line is not a data line.
bool AddTransferPoints(const TransferLayout& layout, const std::vector<std::string>& fields,
                       std::size_t curvePoints, bool returnStarts, PlotModel& model);

}  // namespace semitest
