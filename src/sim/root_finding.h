#pragma once

#include <cmath>
#include <utility>

namespace semitest::sim {

// Brent's method on a bracket [a, b] with f(a) and f(b) of opposite signs (or
// one of them zero). Returns the root to within `tolerance` in x.
template <typename F>
double FindRoot(F&& f, double a, double b, double fa, double fb, double tolerance) {
  if (fa == 0) return a;
  if (fb == 0) return b;
  if (std::fabs(fa) < std::fabs(fb)) {
    std::swap(a, b);
    std::swap(fa, fb);
  }
  double c = a;
  double fc = fa;
  double d = b - a;
  bool bisected = true;
  for (int iteration = 0; iteration < 200; ++iteration) {
    if (fb == 0 || std::fabs(b - a) <= tolerance) return b;
    double s;
    if (fa != fc && fb != fc) {
      s = a * fb * fc / ((fa - fb) * (fa - fc)) + b * fa * fc / ((fb - fa) * (fb - fc)) +
          c * fa * fb / ((fc - fa) * (fc - fb));
    } else {
      s = b - fb * (b - a) / (fb - fa);
    }
    const double lowEnd = (3 * a + b) / 4;
    const bool outside = !((s > lowEnd && s < b) || (s < lowEnd && s > b));
    const bool slow = bisected ? std::fabs(s - b) >= std::fabs(b - c) / 2
                               : std::fabs(s - b) >= std::fabs(c - d) / 2;
    const bool tiny = bisected ? std::fabs(b - c) < tolerance : std::fabs(c - d) < tolerance;
    if (outside || slow || tiny || !std::isfinite(s)) {
      s = (a + b) / 2;
      bisected = true;
    } else {
      bisected = false;
    }
    const double fs = f(s);
    d = c;
    c = b;
    fc = fb;
    if ((fa < 0) != (fs < 0)) {
      b = s;
      fb = fs;
    } else {
      a = s;
      fa = fs;
    }
    if (std::fabs(fa) < std::fabs(fb)) {
      std::swap(a, b);
      std::swap(fa, fb);
    }
  }
  return b;
}

}  // namespace semitest::sim
