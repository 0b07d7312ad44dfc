/*
 * Sets up the name search on the shared search form: three radio buttons choose files, folders or
 * both, and MakeWorker turns the inputs into a name-search worker.
 */
#include "whereis/whereis.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "listing/filehelpers.h"
#include "listing/hexora.h"
#include "main/errorbox.h"
#include "whereis/whthread.h"

namespace vastrel {

TWhereisForm::TWhereisForm(TFrameForm& frame)
    : TSearchForm(frame, "Whereis・・・ファイルやディレクトリをさがす。", 183, 414, {"WLeft", "WTop", "WStr"}) {
  move(192, 114);
  PlaceLabel("さがすファイル名あるいはディレクトリ名", 16, 8);
  // This text and the position above are overwritten on each show when ReadKeys reads WLeft, WTop
  // and WStr.
  Edit1->setText(QStringLiteral("Readme.txt"));
  PlaceLabel("さがし始めるディレクトリ", 16, 52);
  PlaceLabel("", 16, 56);
  auto radio = [this](const char* text, int y) {
    auto* button = new QRadioButton(QString::fromUtf8(text), Panel1);
    button->move(16, y);
    button->adjustSize();
    return button;
  };
  RadioButton1 = radio("ファイルのみをさがす。", 96);
  RadioButton2 = radio("ディレクトリのみをさがす。", 116);
  RadioButton3 = radio("ファイルとディレクトリをさがす。", 136);
  RadioButton1->setChecked(true);
  Panel2->setGeometry(184, 104, 261, 25);
  StampBox->move(16, 156);
  StampBox->adjustSize();
}

std::unique_ptr<TSearchThread> TWhereisForm::MakeWorker() {
  // The checked radio gives the mode: the first gives 1, the second 2, and otherwise 3.
  const int mode = RadioButton1->isChecked() ? 1 : RadioButton2->isChecked() ? 2 : 3;
  return std::make_unique<TWhereisThread>(ToSystem(Edit1->text()), ToSystem(Edit2->text()), mode, StampBox->isChecked());
}

std::string TWhereisForm::HexoraParametersFor(const std::string& path) {
  return HexoraParameters(path, FileSizeOf(path));
}

}  // namespace vastrel
