#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/core/plot_model.h"
#include "plot/core/transfer_listing.h"

namespace semitest {

// Reads a measurement listing line by line, as a sweep appends it or as a
// saved file holds it, and builds the curves to draw. The kind is recognised
// from the header and the column titles; every data line becomes one point of
// the curve it belongs to. Lines after the data (the families' re-arranged
// table) are not points. A text that is not one of the six listings (the
// offset check's tables, any other file) is foreign: nothing is drawn.
class ListingReader {
 public:
  enum class State {
    Header,   // before the column titles
    Data,     // the column titles were recognised; data lines are points
    Ended,    // a comment or a line of another shape followed the data
    Foreign,  // not a listing this reader knows
  };

  explicit ListingReader(ListingContext context = {});

  // Starts over for a new listing.
  void Reset(ListingContext context = {});

  // One line, without its line break. Returns true when a point was added.
  bool Feed(std::string_view line);

  State GetState() const { return state_; }
  bool Recognised() const { return state_ == State::Data || state_ == State::Ended; }
  const PlotModel& Model() const { return model_; }
  const ListingContext& Context() const { return context_; }

 private:
  bool RecogniseColumns(std::string_view line);
  void ReadSweepOptionLines();
  // A comment line among the data that the sweep options write; false for
  // any other, which ends the data.
  bool TakeOptionLineInData(std::string_view line);
  void SetUpKind(ListingKind kind, const std::string& diodeUnit);
  bool AddPoint(const std::vector<std::string>& fields);
  Curve& CurveFor(const std::vector<std::string>& fields, double parameter, int range);

  ListingContext context_;
  State state_ = State::Header;
  PlotModel model_;
  std::optional<TransferLayout> transfer_;  // a transfer-curve listing's layout
  double familyFullScale_ = 0;
  std::size_t innerPoints_ = 0;  // points per curve of a family, 0 when unknown
  std::size_t dataLines_ = 0;
  bool returnNext_ = false;  // the next point starts a curve's way back
};

// Reads a whole listing; nullopt when it is foreign or holds no column titles.
std::optional<PlotModel> ReadListing(const std::vector<std::string>& lines,
                                     ListingContext context = {});

}  // namespace semitest
