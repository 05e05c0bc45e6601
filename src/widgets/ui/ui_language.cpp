#include "widgets/ui/ui_language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>

namespace semitest {
namespace {

constexpr char kEnglishTranslation[] = ":/i18n/semitest_en.qm";

// Translates one text of `object`. Its source is kept on the object, beside
// the text shown, so a later change of language starts from the source.
void TranslateText(QObject& object, const char* what, const QString& current,
                   const std::function<void(const QString&)>& show) {
  const QByteArray sourceKey = QByteArray("semitestSource.") + what;
  const QByteArray shownKey = QByteArray("semitestShown.") + what;
  const QVariant shown = object.property(shownKey.constData());
  const bool unchanged = shown.isValid() && shown.toString() == current;
  const QString source = unchanged ? object.property(sourceKey.constData()).toString() : current;
  if (source.isEmpty()) return;
  const QString translated = UiText(source);
  if (translated == source && !shown.isValid()) return;  // nothing to translate
  object.setProperty(sourceKey.constData(), source);
  object.setProperty(shownKey.constData(), translated);
  if (translated != current) show(translated);
}

void TranslateActionTexts(QAction& action) {
  TranslateText(action, "text", action.text(), [&](const QString& t) { action.setText(t); });
  TranslateText(action, "toolTip", action.toolTip(),
                [&](const QString& t) { action.setToolTip(t); });
}

void TranslateAllWidgets() {
  for (QWidget* widget : QApplication::allWidgets()) TranslateWidgetTexts(*widget);
}

}  // namespace

QString UiText(const QString& source) {
  return QCoreApplication::translate(kUiTextContext, source.toUtf8().constData());
}

void TranslateWidgetTexts(QWidget& widget) {
  TranslateText(widget, "toolTip", widget.toolTip(),
                [&](const QString& t) { widget.setToolTip(t); });
  if (widget.isWindow()) {
    TranslateText(widget, "windowTitle", widget.windowTitle(),
                  [&](const QString& t) { widget.setWindowTitle(t); });
  }
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    TranslateText(widget, "text", label->text(), [&](const QString& t) { label->setText(t); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    TranslateText(widget, "text", button->text(), [&](const QString& t) { button->setText(t); });
  } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    TranslateText(widget, "text", group->title(), [&](const QString& t) { group->setTitle(t); });
  }
  for (QAction* action : widget.actions()) TranslateActionTexts(*action);
}

UiLanguage::UiLanguage() = default;

UiLanguage::~UiLanguage() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

void UiLanguage::Apply(Language language) {
  SetLanguage(language);
  const bool english = language == Language::English;
  // Widgets made later are translated as they are polished, so the
  // application's events are watched only while English is on: in Japanese
  // every widget shows the texts it was built with.
  if (english && !installed_) {
    installed_ = translator_.load(QString::fromLatin1(kEnglishTranslation)) &&
                 QCoreApplication::installTranslator(&translator_);
    if (installed_) qApp->installEventFilter(this);
  } else if (!english && installed_) {
    qApp->removeEventFilter(this);
    QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
  }
  TranslateAllWidgets();
}

Language UiLanguage::Current() const {
  return CurrentLanguage();
}

bool UiLanguage::eventFilter(QObject* watched, QEvent* event) {
  // A widget is polished once, before it is first shown.
  if (installed_ && event->type() == QEvent::Polish && watched->isWidgetType())
    TranslateWidgetTexts(*static_cast<QWidget*>(watched));
  return QObject::eventFilter(watched, event);
}

}  // namespace semitest
