// The details panel: the selected entry's name, size, attributes and times.
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

#include "listing/details.h"
#include "main/errorbox.h"
#include "main/frame.h"
#include "main/listview.h"
#include "platform/datetime.h"

namespace vastrel {

void TFrameForm::ShowDetails(int index) {
  if (index < 0 || index >= FRecs->Count()) return;
  TSearchRec rec;
  FRecs->GetRec(index, rec);
  const TDetails d = DetailsOf(rec, FRecs->FPath().empty());
  Edit1->setText(FromSystem(d.name));
  Edit6->setText(FromSystem(d.size));
  Edit2->setText(FromSystem(d.attributes));
  Edit3->setText(FromSystem(d.creation));
  Edit4->setText(FromSystem(d.lastAccess));
  Edit5->setText(FromSystem(d.lastWrite));
}

void TFrameForm::ListView1SelectItem(int row, bool selected) {
  if (selected && Tag == 0) ShowDetails(row);
}

// Of the rows that became selected, the panel follows the one the user acted on last: the
// current row when it is among them, else the last of them.
void TFrameForm::SelectionChanged(const QItemSelection& selected) {
  int last = -1;
  const int current = ListView1->currentIndex().row();
  for (const QItemSelectionRange& range : selected) {
    if (current >= range.top() && current <= range.bottom()) {
      last = current;
      break;
    }
    last = std::max(last, range.bottom());
  }
  if (last >= 0) ListView1SelectItem(last, true);
}

void TFrameForm::N9Click() {
  const QString now = FromSystem(platform::DateTimeText(platform::Now()));
  for (QLineEdit* edit : {Edit3, Edit4, Edit5}) edit->setText(now);
  ListView1->setFocus();
}

bool TFrameForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == ListView1 && !key->isAutoRepeat()) return ListView1KeyUp(key->key(), key->modifiers());
    if (watched == ComboBox1->lineEdit()) Guarded(this, [this, k = key->key()] { ComboBox1KeyUp(k); })();
    if (watched == Edit8 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      Guarded(this, [this] { Edit8Enter(); })();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace vastrel
