#include "app/ui/fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace semitest {

void InstallFontSubstitutes() {
  const QStringList cjk = {"Noto Sans CJK JP", "Noto Sans JP",      "IPAPGothic",
                           "IPAGothic",        "TakaoPGothic",      "VL PGothic",
                           "Noto Sans CJK SC", "WenQuanYi Zen Hei", "Droid Sans Fallback"};
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"), cjk);
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ ゴシック"), cjk);
  QFont font(QString::fromUtf8("ＭＳ Ｐゴシック"));
  font.setPixelSize(12);
  QApplication::setFont(font);
}

}  // namespace semitest
