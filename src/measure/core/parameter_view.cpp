#include "measure/core/parameter_view.h"

#include <stdexcept>

namespace semitest {

std::string ParameterTextMap::Text(std::string_view box) const {
  const auto found = texts_.find(box);
  if (found == texts_.end()) {
    throw std::logic_error("the parameter dialog has no box " + std::string(box));
  }
  return found->second;
}

void ParameterTextMap::SetText(std::string_view box, const std::string& text) {
  texts_[std::string(box)] = text;
}

void ParameterTextMap::SetLabelColour(std::string_view label, LabelColour colour) {
  colours_[std::string(label)] = colour;
}

LabelColour ParameterTextMap::ColourOf(std::string_view label) const {
  const auto found = colours_.find(label);
  return found == colours_.end() ? LabelColour::WindowText : found->second;
}

}  // namespace semitest
