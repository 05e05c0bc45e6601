#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace semitest {

// The table of one two-level run (transistor or FET): (inner points + 1) x
// (outer points + 1) doubles, zero-filled, owned by the run and freed on every
// way out of it. At(i, o): i = inner (collector or drain) index, o = outer
// (base or gate) index; [0][o] holds the outer set values, [i][0] the inner
// set values, [0][0] is unused. Stored outer-major, so both the measurement
// and the re-arranged table walk it in memory order.
class ResultGrid {
 public:
  ResultGrid(int32_t innerPoints, int32_t outerPoints)
      : innerCount_(static_cast<std::size_t>(innerPoints) + 1),
        cells_(innerCount_ * (static_cast<std::size_t>(outerPoints) + 1), 0.0) {}

  double& At(int32_t inner, int32_t outer) { return cells_[Index(inner, outer)]; }
  double At(int32_t inner, int32_t outer) const { return cells_[Index(inner, outer)]; }

 private:
  std::size_t Index(int32_t inner, int32_t outer) const {
    return static_cast<std::size_t>(outer) * innerCount_ + static_cast<std::size_t>(inner);
  }

  std::size_t innerCount_;
  std::vector<double> cells_;
};

}  // namespace semitest
