#include "whereis/whereis.h"

namespace vastrel {

TWhereisForm::TWhereisForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Whereis・・・ファイルやディレクトリをさがす。"));
  setGeometry(192, 114, 460, 414);
}

}  // namespace vastrel
