#pragma once

namespace semitest {

// The windows name the Japanese Windows font "ＭＳ Ｐゴシック"; map it (and
// the application's default) to an installed CJK font so the Japanese texts
// render.
void InstallFontSubstitutes();

}  // namespace semitest
