#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "link/core/number_text.h"
#include "sim/junction_physics.h"

namespace semitest::testing {

using Lines = std::vector<std::string>;

inline std::string F3(double value) {
  return FormatFloat("#0.000", value);
}

inline std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// The separator "n blanks, comma, m blanks".
inline std::string Sep(int n, int m) {
  return Blanks(n) + "," + Blanks(m);
}

inline Lines Head() {
  return {"! credit one", "! credit two", "! Generate at 2026/12/13  1:10:59"};
}

// One measured point of a family: outer set value, inner set value, the
// four read-back values.
struct FamilyPoint {
  double outer, inner, ch2Volt, ch2Current, ch1Volt, ch1Current;
};

// The re-arranged table the family sweeps append after their data.
inline Lines FamilyTrailer(int outerPoints, const std::vector<double>& inner) {
  Lines lines = {"! ",
                 "! ",
                 "! 以下のデーターはグラフ化し易い用にデーターの配列方法を変えたものです",
                 "!　１行目は設定ドレイン電圧を表しています。",
                 "! ",
                 "! "};
  std::string first = Blanks(10);
  for (double v : inner) first += "  ,  " + F3(v);
  lines.push_back(first);
  for (int b = 0; b < outerPoints; ++b) lines.push_back(F3(b) + "  ,  1.000");
  return lines;
}

// A transistor listing: base outer (uA), collector inner, currents computed by
// the simulated NPN (beta 180, Early voltage 75 V).
inline Lines TransistorListing(const std::vector<double>& baseMicroamps,
                               const std::vector<double>& collectorVolts) {
  Lines lines = Head();
  lines.push_back("! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)");
  lines.push_back("! Number of the Meas Points :  " + std::to_string(baseMicroamps.size()) +
                  " pts");
  lines.push_back("! Initial Base current           :  " + F3(baseMicroamps.front()));
  lines.push_back("! End of the Base current        :  " + F3(baseMicroamps.back()));
  lines.push_back("! Number of the Meas Points :  " + std::to_string(collectorVolts.size()) +
                  " pts");
  lines.push_back("! Initial Collector voltage      :  " + F3(collectorVolts.front()));
  lines.push_back("! End of the Collector Voltage   :  " + F3(collectorVolts.back()));
  lines.push_back("! ");
  lines.push_back("! ");
  lines.push_back(
      "BaseSETCurrent , CollectorSET_V(V) ,BaseMeasured_V(V) , BaseMeasured_I   ,  "
      "CollectorMeasured_V(V), CollectorMeasured_I(mA) ");
  const sim::BipolarParameters npn{1.0e-14, 180, 4, 75};
  for (double ib : baseMicroamps) {
    // The base-emitter voltage that draws this base current.
    const double vbe =
        sim::kThermalVolts * std::log(ib * 1e-6 * npn.forwardBeta / npn.saturationAmps + 1);
    for (double vce : collectorVolts) {
      const sim::BipolarCurrents c = sim::NpnCurrents(npn, vce, vbe);
      lines.push_back(F3(ib) + Sep(11, 11) + F3(vce) + Sep(10, 11) + F3(vbe) + Sep(11, 10) +
                      F3(c.base * 1e6) + Sep(11, 10) + F3(vce) + Sep(11, 10) +
                      F3(c.collector * 1e3));
    }
  }
  Lines trailer = FamilyTrailer(static_cast<int>(baseMicroamps.size()), collectorVolts);
  lines.insert(lines.end(), trailer.begin(), trailer.end());
  return lines;
}

// The power FET data line layout.
inline std::string PowerFetLine(const FamilyPoint& p) {
  return F3(p.outer) + Sep(10, 8) + F3(p.inner) + Sep(8, 9) + F3(p.ch2Volt) + Sep(9, 9) +
         F3(p.ch2Current) + Sep(8, 9) + F3(p.ch1Volt) + Sep(9, 9) + F3(p.ch1Current);
}

// The small FET data line layout: CH1 is the gate, CH2 the drain.
inline std::string SmallFetLine(const FamilyPoint& p) {
  return F3(p.outer) + Sep(8, 7) + F3(p.inner) + Sep(7, 8) + F3(p.ch1Volt) + Sep(7, 8) +
         F3(p.ch1Current) + Sep(7, 8) + F3(p.ch2Volt) + Sep(8, 8) + F3(p.ch2Current);
}

inline Lines FetHeader(bool small, std::size_t drainPoints, double drainStart, double drainEnd) {
  Lines lines = Head();
  lines.push_back(small ? "! Small Signal FET parameter measure " : "! FET parameter measure ");
  lines.push_back("! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)");
  lines.push_back("! Number of the Points :  " + std::to_string(drainPoints) + " pts");
  if (small) {
    lines.push_back("! Drain Initial voltage      :  " + F3(drainStart));
    lines.push_back("! End of the setting Drain V :  " + F3(drainEnd));
    lines.push_back("! Gate Voltage Set ");
  } else {
    lines.push_back("! Initial voltage      :  " + F3(drainStart));
    lines.push_back("! End of the setting V :  " + F3(drainEnd));
  }
  lines.push_back("! ");
  lines.push_back("! ");
  lines.push_back(small ? "GateSet_V(V) ,DrainSet_V(V) ,GateMeasured_V(V),GateMeasured_I  ,"
                          "DrainMeasured_V(V),DrainMeasured_I(mA)"
                        : "GateSet_V(V)   ,  DrainSet_V(V)  , GateMeasured_V(V)  , "
                          "GateMeasured_I , Drain_Measured_V(V) , DrainMeasured_I(mA)");
  return lines;
}

// A FET listing with drain currents of the simulated power FET (threshold
// -3 V, k = 2 mA/V^2, lambda 0.01/V), in mA, or in `drainScale` units.
inline Lines FetListing(bool small, const std::vector<double>& gateVolts,
                        const std::vector<double>& drainVolts, double drainScale = 1e3) {
  Lines lines = FetHeader(small, drainVolts.size(), drainVolts.front(), drainVolts.back());
  const sim::FetParameters fet{-3.0, 2.0e-3, 0.01, 1e-11, 1e-10};
  for (double vgs : gateVolts) {
    for (double vds : drainVolts) {
      const sim::FetCurrents c = sim::NFetCurrents(fet, vds, vgs);
      FamilyPoint p{vgs, vds, vgs, 0, vds, c.drain * drainScale};
      if (small) p = {vgs, vds, vds, c.drain * drainScale, vgs, 0};
      lines.push_back(small ? SmallFetLine(p) : PowerFetLine(p));
    }
  }
  Lines trailer = FamilyTrailer(static_cast<int>(gateVolts.size()), drainVolts);
  lines.insert(lines.end(), trailer.begin(), trailer.end());
  return lines;
}

// The auto-range listing: points (range, set V, measured V, measured I in mA).
struct AutoRangePoint {
  int range;
  double set, volts, milliamps;
};
inline Lines AutoRangeListing(const std::vector<AutoRangePoint>& points) {
  Lines lines = {"! credit one",
                 "! credit two",
                 "! PN Junction parameter measure ",
                 "! Generate at 2026/12/13  1:10:59",
                 "! Measured Data: Use CH2 0-12.50  mA",
                 "! Number of the Points/Range :  2 pts"};
  for (int n : {0, 5}) {
    lines.push_back("! Range" + std::to_string(n) + " StartV :  0.000");
    lines.push_back("! Range" + std::to_string(n) + " Stop V :  0.500");
    lines.push_back("!");
  }
  lines.push_back("Set_V(V)    , Set_I()     ,Measured_V(V), Measured_I()");
  for (const AutoRangePoint& p : points) {
    const bool microamps = p.range <= 4;
    lines.push_back(F3(p.set) + Sep(6, 6) + FormatFloat(microamps ? "#0.000000" : "#0.000", 12.5) +
                    Sep(6, 4) + F3(p.volts) + Sep(6, 6) +
                    FormatFloat(microamps ? "#0.0000000" : "#0.000", p.milliamps) + "  Range" +
                    std::to_string(p.range) + Sep(3, 2));
  }
  return lines;
}

}  // namespace semitest::testing
