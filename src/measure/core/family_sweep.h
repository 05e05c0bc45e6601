#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/core/supply_channel.h"
#include "measure/core/sweep.h"
#include "text/core/messages.h"

namespace semitest {

// The measurement shared by the transistor and the two FET sweeps: a family
// of curves, the outer sweep (base current or gate voltage) on one supply, the
// inner sweep (collector or drain voltage) on the other, one listing line per
// point and, at the end, the inner currents re-arranged as a table with one
// line per outer step. How the three differ is data.
struct FamilyProcedure {
  const SupplyChannel* outer;
  const SupplyChannel* inner;
  // The outer supply is stepped in current under a voltage limit (transistor
  // base): its current DAC goes to 0 before the limit is written and at each
  // polarity change. Otherwise it is stepped in voltage under a current limit.
  bool outerDrivesCurrent;
  MessageId pointStopMessage;
  MessageId crossingStopMessage;
  // DAC channels set to 0, in order, on a STOP during the outer crossing wait
  // and at the end of every run.
  std::vector<int32_t> crossingStopZeros;
  std::vector<int32_t> endZeros;
  // Blanks-comma-blanks between the six values of a data line.
  std::array<const char*, 5> separators;
  // The three explanation lines of the trailer.
  std::array<const char*, 3> tableExplanation;
};

// What the sweep read and corrected before any call to the instrument.
struct FamilySettings {
  double outerStart = 0;
  double outerEnd = 0;
  int32_t outerPoints = 2;
  // Base voltage limit (V) or gate current limit, in the outer supply's unit.
  double outerLimit = 0;
  double innerStart = 0;
  double innerEnd = 0;
  int32_t innerPoints = 2;
  double innerLimit = 0;  // collector or drain current limit, inner supply's unit
  std::string_view waitBox;
  // Header lines after the "! Generate at " line, column title included.
  std::vector<std::string> header;
};

// Runs the family from the allocation of the result grid to the returned
// word. The wait text is read after the outer supply was prepared (a text
// that is not a number then ends the run there with ConversionError).
uint16_t RunFamilySweep(const FamilyProcedure& procedure, const FamilySettings& settings,
                        SweepContext& ctx, int32_t handle, uint16_t word);

}  // namespace semitest
