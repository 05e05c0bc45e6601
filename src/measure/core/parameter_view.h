#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace semitest {

// Colours a sweep gives the labels of its parameter dialog.
enum class LabelColour { WindowText, Yellow, Blue };

// The parameter dialog of one run, as its sweep sees it: the texts of its
// boxes when START was pressed, and the few boxes and labels a sweep writes
// back (a corrected current limit, the voltages found by probing). It is
// passed with the run; the windows implement it over the real dialog, the
// headless runner and the tests over ParameterTextMap.
class ParameterView {
 public:
  virtual ~ParameterView() = default;

  // Text of a box by control name; throws std::logic_error for a name the
  // dialog does not have.
  virtual std::string Text(std::string_view box) const = 0;
  virtual void SetText(std::string_view box, const std::string& text) = 0;
  virtual void SetLabelColour(std::string_view label, LabelColour colour) = 0;
};

// Box texts and label colours held in plain maps.
class ParameterTextMap : public ParameterView {
 public:
  using Texts = std::map<std::string, std::string, std::less<>>;

  ParameterTextMap() = default;
  explicit ParameterTextMap(Texts texts) : texts_(std::move(texts)) {}

  std::string Text(std::string_view box) const override;
  void SetText(std::string_view box, const std::string& text) override;
  void SetLabelColour(std::string_view label, LabelColour colour) override;

  std::string& operator[](std::string_view box) { return texts_[std::string(box)]; }
  // The colour a label was last given; WindowText when none was set.
  LabelColour ColourOf(std::string_view label) const;

 private:
  Texts texts_;
  std::map<std::string, LabelColour, std::less<>> colours_;
};

}  // namespace semitest
