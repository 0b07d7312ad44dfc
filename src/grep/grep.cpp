/*
 * Builds the Grep window on the shared search form, with boxes for the search string, the start
 * folder and the file wildcard, plus a case checkbox and the stamp box. When a search starts,
 * MakeWorker converts the current texts with ToSystem and passes them, with both checkbox states,
 * to a new TGrepThread. HexoraParametersFor adds the current search text to the viewer's
 * parameters for a found file.
 */
#include "grep/grep.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "grep/grthread.h"
#include "listing/filehelpers.h"
#include "listing/hexora.h"
#include "main/errorbox.h"

namespace vastrel {

TGrepForm::TGrepForm(TFrameForm& frame) : TSearchForm(frame, "Grep・・・文字列を含むファイルをさがす。", 177, 408, {"GLeft", "GTop", "GStr"}) {
  move(505, 178);
  PlaceLabel("さがす文字列", 16, 8);
  Edit1->setText(QStringLiteral("Integer"));
  PlaceLabel("さがし始めるディレクトリ", 16, 52);
  CheckBox1 = new QCheckBox(QStringLiteral("大文字と小文字を区別"), Panel1);
  CheckBox1->move(16, 100);
  CheckBox1->adjustSize();
  CheckBox1->setChecked(true);
  Panel2->setGeometry(180, 104, 265, 25);
  StampBox->move(16, 120);
  StampBox->adjustSize();
  PlaceLabel("ワイルドカード", 16, 148);
  Edit3 = PlaceEdit(102, 145, 153);
  Edit3->setText(QStringLiteral("*.*"));
}

void TGrepForm::ShowMore() { Edit3->setText(QStringLiteral("*.*")); }

std::unique_ptr<TSearchThread> TGrepForm::MakeWorker() {
  // Each search gets its own worker, built from the controls' values at the moment it starts.
  return std::make_unique<TGrepThread>(ToSystem(Edit1->text()), ToSystem(Edit2->text()), ToSystem(Edit3->text()),
                                       CheckBox1->isChecked(), StampBox->isChecked());
}

std::string TGrepForm::HexoraParametersFor(const std::string& path) {
  const std::string text = ToSystem(Edit1->text());  // the box as it is now
  return HexoraParameters(path, FileSizeOf(path), &text);
}

}  // namespace vastrel
