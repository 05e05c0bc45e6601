#pragma once

#include "measure/core/parameter_view.h"

namespace semitest {

class ParameterDialog;

// A run's view of its real parameter dialog: the texts as the boxes hold them
// and the labels coloured on the window.
class DialogParameterView : public ParameterView {
 public:
  explicit DialogParameterView(ParameterDialog& dialog) : dialog_(dialog) {}

  std::string Text(std::string_view box) const override;
  void SetText(std::string_view box, const std::string& text) override;
  void SetLabelColour(std::string_view label, LabelColour colour) override;

 private:
  ParameterDialog& dialog_;
};

}  // namespace semitest
