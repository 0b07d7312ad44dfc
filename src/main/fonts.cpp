/*
 * Converts between Qt's four font flags and the settings' style bit set, and builds the default
 * list font. ApplyStyles sets every flag, clearing those absent from the set.
 */
#include "main/fonts.h"

namespace vastrel {

TFontStyles StylesOf(const QFont& font) {
  return (font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) | (font.underline() ? fsUnderline : 0) |
         (font.strikeOut() ? fsStrikeOut : 0);
}

void ApplyStyles(QFont& font, TFontStyles styles) {
  font.setBold((styles & fsBold) != 0);
  font.setItalic((styles & fsItalic) != 0);
  font.setUnderline((styles & fsUnderline) != 0);
  font.setStrikeOut((styles & fsStrikeOut) != 0);
}

QFont DesignFont() {
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPointSize(12);
  font.setBold(true);
  return font;
}

}  // namespace vastrel
