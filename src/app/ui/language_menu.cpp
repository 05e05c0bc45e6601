#include "app/ui/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <string>

#include "widgets/ui/ui_language.h"

namespace semitest {
namespace {

constexpr char kLanguageKey[] = "language";

QSettings ProgramSettings() {
  return QSettings(QStringLiteral("semitest"), QStringLiteral("semitest"));
}

}  // namespace

Language RememberedLanguage() {
  const std::string code =
      ProgramSettings().value(QLatin1String(kLanguageKey)).toString().toStdString();
  return ParseLanguageCode(code).value_or(Language::Japanese);
}

void RememberLanguage(Language language) {
  const std::string code(LanguageCode(language));
  ProgramSettings().setValue(QLatin1String(kLanguageKey), QString::fromStdString(code));
}

QMenu* AddLanguageMenu(QMenuBar& menuBar, UiLanguage& language) {
  QMenu* menu = menuBar.addMenu(QStringLiteral("Language"));
  menu->setObjectName(QStringLiteral("LanguageMenu"));
  auto* group = new QActionGroup(menu);
  const auto addChoice = [&](const char* name, const QString& caption, Language choice) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    action->setChecked(language.Current() == choice);
    group->addAction(action);
    QObject::connect(action, &QAction::triggered, menu, [&language, choice] {
      if (language.Current() == choice) return;
      language.Apply(choice);
      RememberLanguage(choice);
    });
  };
  addChoice("LanguageJapanese", QStringLiteral("Japanese"), Language::Japanese);
  addChoice("LanguageEnglish", QStringLiteral("English"), Language::English);
  return menu;
}

void ShowLanguageOfFreshStart(QMenu& menu, UiLanguage& language) {
  language.Apply(Language::Japanese);
  if (auto* japanese = menu.findChild<QAction*>(QStringLiteral("LanguageJapanese")))
    japanese->setChecked(true);
}

}  // namespace semitest
