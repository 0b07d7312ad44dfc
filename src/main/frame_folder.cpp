// Showing a folder: the one road of every folder change and refresh.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>

#include "listing/filehelpers.h"
#include "listing/navigation.h"
#include "listing/rowtexts.h"
#include "main/errorbox.h"
#include "main/frame.h"
#include "main/listview.h"
#include "main/listingmodel.h"
#include "platform/codepage.h"
#include "platform/desktop.h"

namespace vastrel {

void TFrameForm::ShowFolder(std::string path) {
  // 1. A path that cannot be listed falls back to the current directory.
  if (!path.empty() && !IsUsablePath(path)) {
    FCurrentDir.clear();
    FWildcard = "*.*";
    FWildcardLen = 3;
    Edit8->setText(QStringLiteral("*.*"));
    path = "*.*";
  }

  // 2. Read, and choose the row to select.
  int sel = 0;
  if (path == FRecs->FPath()) {
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
    if (!selected.isEmpty())
      sel = std::min_element(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
              return a.row() < b.row();
            })->row();
    FRecs->Refresh();
  } else {
    const std::string oldPath = FRecs->FFullPath();
    FRecs->SetPath(path);
    sel = std::max(IndexOfChild(FRecs->FFullPath(), oldPath), 0);
  }

  // 3. The current folder: without its closing separator, except for a drive root.
  const std::string& full = FRecs->FFullPath();
  if (full.empty()) {
    FCurrentDir.clear();
  } else {
    const std::size_t cut = std::min(full.size(), static_cast<std::size_t>(FWildcardLen) + 1);
    FCurrentDir = full.substr(0, full.size() - cut);
    if (FCurrentDir.size() == 2 && FCurrentDir[1] == ':') FCurrentDir += '\\';
  }

  // 4-5. The rows follow the records.
  FillRows();

  // 6. Selection and scroll.
  if (FRecs->Count() > 0) SelectAndScroll(sel);

  // 7.
  PushHistory();
  Show1Click();  // back and forward keep their states current for their shortcuts
}

void TFrameForm::FillRows() {
  FModel->Reset();  // the view drops its selection and asks the model for the rows it shows
  const bool driveList = FRecs->FFullPath().empty();
  std::int64_t total = 0;
  TSearchRec rec;
  for (int i = 0; i < FRecs->Count(); ++i) {
    FRecs->GetRec(i, rec);
    if (!driveList)
      total += RecSize64(rec);
    else if (rec.Size != -1)
      total += static_cast<std::int64_t>(rec.Size) * 1'048'576;
  }
  StatusPanels[0]->setText(FromSystem(ObjectCountText(FRecs->Count())));
  StatusPanels[1]->setText(FromSystem(TotalSizeText(total)));
  StatusPanels[2]->setText(FromSystem(FRecs->FFullPath()));
}

int TFrameForm::IndexOfChild(const std::string& newPath, const std::string& oldPath) const {
  return vastrel::IndexOfChild(*FRecs, newPath, oldPath);
}

void TFrameForm::LoadIconSet(int size) {
  if (size != 16 && size != 32 && size != 48) size = 16;
  FModel->SetBaseIcons(platform::BaseIconSet());
  ListView1->setIconSize(QSize(size, size));
}

void TFrameForm::PushHistory() { FHistory->Push(FRecs->FFullPath()); }

// Selects and focuses row sel, then scrolls it into view: up until it is the first visible
// row when it lies above, or down until it stands about half a page above the bottom.
void TFrameForm::SelectAndScroll(int sel) {
  if (sel >= FModel->rowCount()) {
    ListView1->selectionModel()->clear();
    return;
  }
  const QModelIndex index = FModel->index(sel, 0);
  ListView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

  const int rowH = std::max(ListView1->sizeHintForRow(0), 1);
  const QWidget* viewport = ListView1->viewport();
  const int vis = std::max(viewport->height() / rowH, 1);
  const QModelIndex topIndex = ListView1->indexAt(QPoint(1, rowH / 2));
  const QModelIndex bottomIndex = ListView1->indexAt(QPoint(1, rowH * vis - rowH / 2));
  const int top = topIndex.isValid() ? topIndex.row() : 0;
  const int bottom = bottomIndex.isValid() ? bottomIndex.row() : FModel->rowCount() - 1;
  int delta = 0;
  if (sel < top)
    delta = sel - top;
  else if (sel > bottom)
    delta = (sel - bottom) + vis / 2;
  if (delta != 0) {
    QScrollBar* bar = ListView1->verticalScrollBar();
    const int step = ListView1->verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : rowH;
    bar->setValue(bar->value() + delta * step);
  }
}

}  // namespace vastrel
