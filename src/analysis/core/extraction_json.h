#pragma once

#include <string>

#include "analysis/core/extraction.h"

namespace semitest::analysis {

// The extraction as a JSON document (the README describes its fields),
// indented, ending in a line break.
std::string ExtractionJson(const Extraction& extraction);

// The extraction as lines of text for a person: "n  = 1.752 [1.749, 1.755]  ...".
std::string ExtractionText(const Extraction& extraction);

}  // namespace semitest::analysis
