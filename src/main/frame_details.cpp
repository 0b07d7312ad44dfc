// The details panel: the selected entry's name, size, attributes and times.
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

bool TFrameForm::ListView1KeyUp(Qt::KeyboardModifiers modifiers) {
  if (Tag == -1 && modifiers == Qt::NoModifier && QGuiApplication::mouseButtons() == Qt::NoButton &&
      !ListView1->Editing()) {
    Tag = 0;  // the release that ends an in-place edit: taken, and nothing else
    return true;
  }
  return false;
}

bool TFrameForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1 && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() && ListView1KeyUp(key->modifiers())) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace vastrel
