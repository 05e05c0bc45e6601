#pragma once

#include "text/core/language.h"

class QMenu;
class QMenuBar;

namespace semitest {

class UiLanguage;

// The language remembered from the Language menu (setting "language" of the
// program's settings file); Japanese when none is remembered or it is unknown.
Language RememberedLanguage();
void RememberLanguage(Language language);

// The main window's "Language" menu (objectName LanguageMenu): Japanese and
// English, checkable, one of them checked. A choice applies at once to every
// window and is remembered for the next start.
QMenu* AddLanguageMenu(QMenuBar& menuBar, UiLanguage& language);

// After the remembered choice was forgotten: the windows and `menu` (the
// Language menu) back in Japanese, as at a fresh install's start.
void ShowLanguageOfFreshStart(QMenu& menu, UiLanguage& language);

}  // namespace semitest
