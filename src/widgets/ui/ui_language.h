#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

#include "text/core/language.h"

class QWidget;

namespace semitest {

// The context of every window text in the translations
// (translations/semitest_en.ts).
inline constexpr char kUiTextContext[] = "semitest";

// A window's own text (a caption, hint or title, written in Japanese) in the
// current language.
QString UiText(const QString& source);

// The language of the windows and of the cores' messages. The windows are
// built with their Japanese texts; every caption, hint and title goes through
// Qt's translator where it is shown, so a change of language shows at once in
// every open window, and a window first shown later is translated as it is
// shown. A text the program changed since it was translated is taken as its
// new source, so run-time texts (read-backs, labels that follow a range) are
// never turned back.
class UiLanguage : public QObject {
 public:
  UiLanguage();
  ~UiLanguage() override;
  UiLanguage(const UiLanguage&) = delete;
  UiLanguage& operator=(const UiLanguage&) = delete;

  void Apply(Language language);
  Language Current() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTranslator translator_;
  bool installed_ = false;
};

// Translates the texts of `widget` and of its actions (not its children).
void TranslateWidgetTexts(QWidget& widget);

}  // namespace semitest
