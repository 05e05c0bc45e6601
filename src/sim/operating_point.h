#pragma once

#include "sim/channel_solver.h"
#include "sim/device.h"

namespace semitest::sim {

struct OperatingPoint {
  ChannelPoint ch1;
  ChannelPoint ch2;
};

// The consistent state of both supplies driving `device` at once.
OperatingPoint SolveOperatingPoint(const Device& device, const ChannelDrive& ch1,
                                   const ChannelDrive& ch2);

}  // namespace semitest::sim
