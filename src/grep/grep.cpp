#include "grep/grep.h"

namespace vastrel {

TGrepForm::TGrepForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Grep・・・文字列を含むファイルをさがす。"));
  setGeometry(505, 178, 460, 424);
}

}  // namespace vastrel
