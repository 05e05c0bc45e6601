#pragma once

#include <QString>
#include <string>

#include "measure/core/parameter_dialogs.h"
#include "measure/ui/parameter_dialog.h"

namespace semitest::testing {

// What a user types into a diode dialog; a null text leaves its box alone.
struct DiodeTexts {
  QString start;
  QString end;
  QString maxCurrent;
  QString points;
  QString wait;
};

inline void SetDiodeTexts(ParameterDialog& dialog, const DiodeTexts& texts) {
  const struct {
    std::string_view box;
    const QString& text;
  } boxes[] = {{diode_box::kStart, texts.start},
               {diode_box::kEnd, texts.end},
               {diode_box::kMaxCurrent, texts.maxCurrent},
               {diode_box::kPoints, texts.points},
               {diode_box::kWait, texts.wait}};
  for (const auto& box : boxes) {
    if (!box.text.isNull()) dialog.SetText(box.box, box.text);
  }
}

}  // namespace semitest::testing
