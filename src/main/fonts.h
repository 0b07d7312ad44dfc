// The list's font as the settings keep it: a style set and the design font.
#pragma once

#include <QFont>

#include "settings/param.h"

namespace vastrel {

TFontStyles StylesOf(const QFont& font);
void ApplyStyles(QFont& font, TFontStyles styles);
// "ＭＳ Ｐゴシック", 12 points, bold.
QFont DesignFont();

}  // namespace vastrel
