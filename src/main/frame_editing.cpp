// Writing the panel back: time stamps, attributes and names.
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>

#include "listing/attributes.h"
#include "main/errorbox.h"
#include "main/frame.h"
#include "main/listview.h"
#include "main/listingmodel.h"
#include "platform/codepage.h"
#include "platform/datetimereader.h"
#include "platform/filemeta.h"
#include "platform/shellops.h"
#include "settings/timehelpers.h"

namespace vastrel {
namespace {

// The in-place editor of the name column: opening it and confirming it go to the window.
class RenameDelegate : public QStyledItemDelegate {
 public:
  // Parented to the window, so the delegate is deleted with it.
  explicit RenameDelegate(TFrameForm* frame) : QStyledItemDelegate(frame), frame_(frame) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Sets Tag to -1 before the editor exists, so selections made meanwhile do not refill the
    // panel.
    frame_->ListView1Editing();
    return QStyledItemDelegate::createEditor(parent, option, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const auto* edit = qobject_cast<QLineEdit*>(editor);
    // Only a line editor carries a name; any other editor leaves everything unchanged.
    if (edit == nullptr) return;
    // A failed rename is shown here so that the row below is still redrawn.
    try {
      frame_->ListView1Edited(index.row(), edit->text());
    } catch (const std::exception& error) {
      ShowErrorBox(frame_, error);
    }
    // The delegate never writes the model's text; the row is redrawn from FRecs, which RenameRow
    // updated only on success.
    static_cast<ListingModel*>(model)->RowChanged(index.row());
  }

 private:
  TFrameForm* frame_;
};

// selector is the bit handed to SetOneFileTime for this field; others index the other two fields
// in the edits array and in kSelectors.
struct TimeField {
  int selector;
  int others[2];  // the other selectors and fields, in order
};
// Fields 0, 1 and 2 (Edit3, Edit4, Edit5) use selectors 1, 2 and 4; for example, field 1 has
// selector 2 and the others 0 and 2.
constexpr TimeField kTimeFields[3] = {{1, {1, 2}}, {2, {0, 2}}, {4, {0, 1}}};
constexpr int kSelectors[3] = {1, 2, 4};

}  // namespace

void TFrameForm::ConnectCommands() {
  ListView1->setItemDelegateForColumn(0, new RenameDelegate(this));
  // Editing opens only by clicking a row that is already selected, or through Rename1Click.
  ListView1->setEditTriggers(QAbstractItemView::SelectedClicked);
  ListView1->installEventFilter(this);
  connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected) { SelectionChanged(selected); });
  // Each button handler runs through Guarded, so an exception becomes an error box instead of
  // passing through the signal.
  auto on = [this](QPushButton* button, void (TFrameForm::*handler)()) {
    connect(button, &QPushButton::clicked, this, Guarded(this, [this, handler] { (this->*handler)(); }));
  };
  on(Button1, &TFrameForm::Button1Click);
  on(Button2, &TFrameForm::Button2Click);
  on(Button3, &TFrameForm::N9Click);
  on(Button4, &TFrameForm::Button4Click);
  on(Button6, &TFrameForm::Button6Click);
  on(Button8, &TFrameForm::Button8Click);
  on(Button13, &TFrameForm::FocusList);
  on(Button14, &TFrameForm::Button14Click);
  on(Button5, &TFrameForm::K1Click);
  on(Button12, &TFrameForm::Delete1Click);
  on(Button7, &TFrameForm::Button7Click);
  on(Button9, &TFrameForm::N24Click);
  on(Button10, &TFrameForm::Button10Click);
  on(Button11, &TFrameForm::Button11Click);
  on(Button15, &TFrameForm::Button15Click);

  // Menu items, the pop-up's twins with the same handlers.
  const std::pair<const char*, void (TFrameForm::*)()> items[] = {
      {"Open1", &TFrameForm::Open1Click},   {"Open2", &TFrameForm::Open1Click},
      {"N29", &TFrameForm::N29Click},       {"Space1", &TFrameForm::N29Click},
      {"N5", &TFrameForm::N5Click},         {"N14", &TFrameForm::N5Click},
      {"N11", &TFrameForm::N11Click},       {"N15", &TFrameForm::N11Click},
      {"N6", &TFrameForm::N6Click},         {"N16", &TFrameForm::N6Click},
      {"N7", &TFrameForm::N7Click},         {"N17", &TFrameForm::N7Click},
      {"L1", &TFrameForm::L1Click},         {"N18", &TFrameForm::L1Click},
      {"N4", &TFrameForm::N4Click},         {"CtrlR1", &TFrameForm::N4Click},
      {"N26", &TFrameForm::N26Click},       {"N28", &TFrameForm::N26Click},
      {"N27", &TFrameForm::N27Click},       {"CtrlY1", &TFrameForm::N27Click},
      {"A1", &TFrameForm::A1Click},         {"CtrlA1", &TFrameForm::A1Click},
      {"Rename1", &TFrameForm::Rename1Click}, {"Rename2", &TFrameForm::Rename1Click},
      {"N9", &TFrameForm::N9Click},         {"F1", &TFrameForm::F1Click},
      {"N16161", &TFrameForm::N16161Click}, {"N32321", &TFrameForm::N32321Click},
      {"N13", &TFrameForm::N13Click},       {"N32", &TFrameForm::N32Click},
      {"D1", &TFrameForm::D1Click},         {"SearchforHelpOn1", &TFrameForm::SearchforHelpOn1Click},
      {"F11", &TFrameForm::SearchforHelpOn1Click}, {"About1", &TFrameForm::About1Click},
      {"About2", &TFrameForm::About1Click}, {"Q1", &TFrameForm::Q1Click},
      {"Close1", &TFrameForm::Close1Click},
      {"K1", &TFrameForm::K1Click},         {"Del1", &TFrameForm::K1Click},
      {"Delete1", &TFrameForm::Delete1Click}, {"ShiftDel1", &TFrameForm::Delete1Click},
      {"N24", &TFrameForm::N24Click},       {"N25", &TFrameForm::N24Click},
      {"Copy1", &TFrameForm::Copy1Click},   {"CtrlC1", &TFrameForm::Copy1Click},
      {"Paste1", &TFrameForm::Paste1Click}, {"CtrlV1", &TFrameForm::Paste1Click},
      {"S1", &TFrameForm::S1Click},         {"N31", &TFrameForm::S1Click},
  };
  for (const auto& [name, handler] : items)
    connect(Action(name), &QAction::triggered, this, Guarded(this, [this, handler] { (this->*handler)(); }));

  connect(findChild<QMenu*>(QStringLiteral("Show1")), &QMenu::aboutToShow, this, Guarded(this, [this] { Show1Click(); }));
  // The clicked column is captured when the guarded call is built for each click.
  connect(ListView1->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { Guarded(this, [this, column] { ListView1ColumnClick(column); })(); });
  connect(ListView1, &QAbstractItemView::doubleClicked, this, Guarded(this, [this] { Open1Click(); }));
  Edit8->installEventFilter(this);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);  // the items stay parallel to their folders
  ComboBox1->lineEdit()->installEventFilter(this);
  // FTargetTyped is true after typing and false once an item is picked, which tells typed text
  // apart from a chosen folder.
  connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { FTargetTyped = true; });
  connect(ComboBox1, &QComboBox::activated, this, [this] { FTargetTyped = false; });
}

std::vector<int> TFrameForm::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : ListView1->selectionModel()->selectedRows()) rows.push_back(index.row());
  // selectedRows follows the order of selection; sorting gives list order, so selecting 5 and then
  // 2 gives [2, 5].
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool TFrameForm::CommonStart() {
  ListView1->setFocus();
  // The list gets focus even when the command then does nothing.
  return !SelectedRows().empty() && !FRecs->FPath().empty();
}

std::string TFrameForm::FolderPrefix() const {
  const std::string& full = FRecs->FFullPath();
  // Example: "C:\dir\*.*" with FWildcardLen 3 gives "C:\dir\"; min turns a path shorter than the
  // wildcard into an empty prefix.
  return full.substr(0, full.size() - std::min(full.size(), static_cast<std::size_t>(FWildcardLen)));
}

void TFrameForm::SetTimeClick(int field) {
  if (!CommonStart()) return;
  QLineEdit* const edits[3] = {Edit3, Edit4, Edit5};
  const TimeField& f = kTimeFields[field];
  // With Shift held at click time, this field's text is copied into the other two boxes and all
  // three times are set.
  const bool shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
  if (shift)
    for (int other : f.others) edits[other]->setText(edits[field]->text());

  const std::string text = ToSystem(edits[field]->text());
  TDateTime value = 0;
  if (!platform::TryStrToDateTime(text, value))
    throw EConvertError("'" + text + "'" + platform::FromUtf8(" は日付または時刻ではありません"));

  const std::string prefix = FolderPrefix();
  TSearchRec rec;
  for (int row : SelectedRows()) {
    FRecs->GetRec(row, rec);
    // Volume-label entries are skipped; they have no path in this folder.
    if (rec.Attr & platform::faVolumeID) continue;
    const std::string path = prefix + rec.Name;
    SetOneFileTime(path, f.selector, value);
    if (shift)
      for (int other : f.others) SetOneFileTime(path, kSelectors[other], value);
  }
  // The folder is reloaded once after all rows so the list shows the new times.
  ShowFolder(FRecs->FPath());
}

void TFrameForm::Button2Click() {
  if (!CommonStart()) return;
  // The letters become attribute bits once, and the same bits are applied to every selected row.
  const std::uint32_t value = AttributesOfLetters(ToSystem(Edit2->text()));
  const std::string prefix = FolderPrefix();
  int done = 0;
  TSearchRec rec;
  for (int row : SelectedRows()) {
    FRecs->GetRec(row, rec);
    if (rec.Attr & platform::faVolumeID) continue;
    // Each entry's directory bit is carried into the new value, so the letters cannot drop it.
    const std::uint32_t folder = rec.Attr & platform::faDirectory;
    if (platform::SetFileAttributes(prefix + rec.Name, value | folder)) ++done;
  }
  // The folder is reloaded only when at least one entry changed.
  if (done > 0) ShowFolder(FRecs->FPath());
}

bool TFrameForm::RenameRow(int row, const std::string& newName) {
  TSearchRec rec;
  FRecs->GetRec(row, rec);
  const std::string prefix = FolderPrefix();
  // Any nonzero result counts as failure; the record and the row then keep the old name.
  if (platform::ShellRename(prefix + rec.Name, prefix + newName) != 0) return false;
  rec.Name = newName;
  // The stored record is updated in place, so the row keeps its position without the folder being
  // reloaded.
  FRecs->PutRec(row, rec);
  FModel->RowChanged(row);
  return true;
}

void TFrameForm::Button1Click() {
  if (!CommonStart()) return;
  // Only the first selected row in list order is renamed.
  const int row = SelectedRows().front();
  TSearchRec rec;
  FRecs->GetRec(row, rec);
  // The name is compared as shown: a name the display cannot render unchanged is renamed
  // only when the user actually typed another one.
  if (Edit1->text() == FromSystem(rec.Name)) return;
  if (RenameRow(row, ToSystem(Edit1->text())))
    ListView1->selectionModel()->select(FModel->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TFrameForm::Rename1Click() {
  const std::vector<int> rows = SelectedRows();
  if (FRecs->FPath().empty() || rows.empty()) return;
  ListView1->setFocus();
  // Opens the delegate's editor on the first selected row; its createEditor calls
  // ListView1Editing.
  ListView1->edit(FModel->index(rows.front(), 0));
}

// With -1, the next key release in the list is swallowed and selections do not refill the panel.
void TFrameForm::ListView1Editing() { Tag = -1; }

QString TFrameForm::ListView1Edited(int row, const QString& text) {
  // Set again on confirmation, so the key release that follows is swallowed too.
  Tag = -1;
  TSearchRec rec;
  FRecs->GetRec(row, rec);
  const QString caption = FromSystem(rec.Name);
  // In the drive list (empty FPath), or when the text is unchanged, nothing is renamed and the old
  // caption stays.
  if (FRecs->FPath().empty() || text == caption) return caption;
  if (!RenameRow(row, ToSystem(text))) return caption;
  // After a successful rename, the panel's name box shows the new name.
  Edit1->setText(text);
  return text;
}

}  // namespace vastrel
