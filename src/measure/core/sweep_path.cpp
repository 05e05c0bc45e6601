#include "measure/core/sweep_path.h"

#include <cmath>
#include <utility>

#include "link/core/ranges.h"

namespace semitest {
namespace {

// SteppedValue's polarity rule between two values.
bool PositiveAfter(double before, double value, bool positive) {
  if (value > 0 && !positive) return true;
  if (value <= 0 && before > 0) return false;
  return positive;
}

int32_t CodeOf(double volts) {
  return VoltageCode(std::fabs(static_cast<long double>(volts)));
}

}  // namespace

SweepPath::SweepPath(double start, double end, int32_t points, bool back) : thereCount_(points) {
  SteppedValue stepped(start, end, points);
  startsPositive_ = stepped.StartsPositive();
  if (!back) {
    stepped_.emplace(stepped);
    return;
  }
  for (int32_t i = 0; i < points; ++i) {
    points_.push_back({stepped.Value(), stepped.Positive()});
    if (i + 1 < points) stepped.Advance();
  }
  AddReturn();
}

SweepPath::SweepPath(std::vector<Point> points, bool startsPositive, int32_t thereCount)
    : points_(std::move(points)), startsPositive_(startsPositive), thereCount_(thereCount) {}

SweepPath SweepPath::Logarithmic(double start, double end, int32_t perDecade, bool back) {
  const double sign = start < 0 ? -1.0 : 1.0;
  const double from = std::fabs(start);
  const double to = std::fabs(end);
  const double direction = to >= from ? 1.0 : -1.0;
  const bool positive = start > 0;
  std::vector<Point> points;
  const auto add = [&](double magnitude) {
    const double value = sign * magnitude;
    if (!points.empty() && CodeOf(points.back().value) == CodeOf(value)) return;
    points.push_back({value, positive});
  };
  for (int32_t k = 0;; ++k) {
    const double magnitude = from * std::pow(10.0, direction * k / perDecade);
    if (direction * (magnitude - to) >= 0) break;
    add(magnitude);
  }
  add(to);
  const auto there = static_cast<int32_t>(points.size());
  SweepPath path(std::move(points), positive, there);
  if (back) path.AddReturn();
  return path;
}

void SweepPath::AddReturn() {
  const std::size_t there = points_.size();
  for (std::size_t i = there - 1; i-- > 0;) {
    const Point& before = points_.back();
    const double value = points_[i].value;
    points_.push_back({value, PositiveAfter(before.value, value, before.positive)});
  }
}

int32_t SweepPath::Count() const {
  return stepped_ ? thereCount_ : static_cast<int32_t>(points_.size());
}

double SweepPath::Value() const {
  if (stepped_) return stepped_->Value();
  return points_[std::min(at_, points_.size() - 1)].value;
}

bool SweepPath::Positive() const {
  if (stepped_) return stepped_->Positive();
  return points_[std::min(at_, points_.size() - 1)].positive;
}

bool SweepPath::ReturnStartsHere() const {
  return !stepped_ && at_ == static_cast<std::size_t>(thereCount_) && at_ < points_.size();
}

void SweepPath::Restart() {
  at_ = 0;
  if (stepped_) stepped_->Restart();
}

bool SweepPath::Advance() {
  if (stepped_) return stepped_->Advance();
  if (at_ + 1 >= points_.size()) {
    at_ = points_.size();
    return false;
  }
  ++at_;
  return points_[at_].positive != points_[at_ - 1].positive;
}

}  // namespace semitest
