// Moving between folders, the history, sorting, the list's keys, and opening entries.
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>

#include "listing/filehelpers.h"
#include "listing/hexora.h"
#include "main/errorbox.h"
#include "main/frame.h"
#include "main/listingmodel.h"
#include "main/listview.h"
#include "platform/codepage.h"
#include "platform/filemeta.h"
#include "platform/launcher.h"

namespace vastrel {
namespace {

// The wildcard of a history entry: what follows its last separator or colon.
std::string WildcardOf(const std::string& entry) {
  const std::size_t sep = platform::LastSeparator(entry);
  const std::size_t colon = entry.rfind(':');
  // The later of the separator and the colon wins. Npos has to be handled apart because std::max
  // would pick it. For example, "C:\Work\*.txt" gives "*.txt", and "C:*.*" gives "*.*".
  std::size_t cut = sep == std::string::npos ? colon : colon == std::string::npos ? sep : std::max(sep, colon);
  return cut == std::string::npos ? entry : entry.substr(cut + 1);
}

}  // namespace

// Takes the wildcard from the entry, then shows the entry. An empty entry, the drive list, keeps
// the current wildcard. SetNoHistory(true) is set before ShowFolder, which ends by calling
// PushHistory.
void TFrameForm::GoToHistoryEntry(const std::string& entry) {
  if (!entry.empty()) {
    FWildcard = WildcardOf(entry);
    FWildcardLen = static_cast<int>(FWildcard.size());
    Edit8->setText(FromSystem(FWildcard));
  }
  FHistory->SetNoHistory(true);
  ShowFolder(entry);
}

// Steps back in the history. Nothing happens at position 0.
void TFrameForm::N26Click() {
  if (FHistory->Pos() <= 0) return;
  FHistory->SetPos(FHistory->Pos() - 1);
  GoToHistoryEntry(FHistory->At(FHistory->Pos()));
}

// Steps forward in the history. It stops at the last slot or when the next slot holds kEmptySlot.
void TFrameForm::N27Click() {
  const int pos = FHistory->Pos();
  if (pos >= TFolderHistory::kSlots - 1 || FHistory->At(pos + 1) == TFolderHistory::kEmptySlot) return;
  FHistory->SetPos(pos + 1);
  GoToHistoryEntry(FHistory->At(pos + 1));
}

void TFrameForm::N6Click() {
  const std::string& full = FRecs->FFullPath();
  if (full.empty()) return;
  // The folder's name ends right before the separator in front of the wildcard; the parent
  // ends at the last separator before that name (not before byte 2).
  const std::size_t nameEnd = full.size() - std::min(full.size(), static_cast<std::size_t>(FWildcardLen) + 1);
  // For example, "C:\Work\Sub\*.*" with a wildcard length of 3 gives nameEnd 11. Searching
  // "C:\Work\Su" finds the separator at 7, which yields "C:\Work\*.*". For "C:\*.*" no separator
  // is found, so the drive list is shown.
  const std::size_t sep = nameEnd == 0 ? std::string::npos : platform::LastSeparator(std::string_view(full).substr(0, nameEnd - 1));
  if (sep == std::string::npos || sep < 1)
    ShowFolder("");
  else
    ShowFolder(full.substr(0, sep + 1) + FWildcard);
}

void TFrameForm::N7Click() {
  const std::string& full = FRecs->FFullPath();
  // The first three bytes are the drive root, such as "C:\". The wildcard is kept.
  if (full.size() > 3) ShowFolder(full.substr(0, 3) + FWildcard);
}

// Shows the drive list, unless it is already shown.
void TFrameForm::L1Click() {
  if (!FRecs->FFullPath().empty()) ShowFolder("");
}

// A bare wildcard has no folder part; ShowFolder's own fallback uses the same form to list the
// current directory.
void TFrameForm::N5Click() { ShowFolder(FWildcard); }

void TFrameForm::N11Click() {
  // The stored "WorkDir" key gets a separator if it lacks one, then the wildcard. An empty value
  // shows the drive list.
  std::string path = Parameter1.GetString("WorkDir");
  if (!path.empty()) {
    if (!platform::EndsWithSeparator(path)) path += '\\';
    path += FWildcard;
  }
  ShowFolder(path);
}

void TFrameForm::Edit8Enter() {
  // The prefix is read before the wildcard changes. An empty prefix means the drive list, which is
  // shown again unchanged.
  std::string folder = FolderPrefix();
  // An empty wildcard field falls back to "*.*".
  if (Edit8->text().isEmpty()) Edit8->setText(QStringLiteral("*.*"));
  FWildcard = ToSystem(Edit8->text());
  FWildcardLen = static_cast<int>(FWildcard.size());
  if (!folder.empty()) folder += FWildcard;
  ShowFolder(folder);
}

void TFrameForm::ListView1ColumnClick(int column) {
  // Column 2 has no sort key, so clicks on it are ignored.
  static const int keys[4] = {sfByName, sfBySize, 0, sfByTime};
  if (column < 0 || column > 3 || keys[column] == 0) return;
  const int flags = FRecs->FSortFlags();
  // A second click on a column sorted ascending switches it to descending. Any other click sorts
  // ascending. Directories always come first.
  const bool ascendingNow = (flags & keys[column]) && !(flags & sfDescending);
  FRecs->SetSortFlags(keys[column] | sfDirsFirst | (ascendingNow ? sfDescending : 0));
  ListView1->selectionModel()->clear();
  if (FModel->rowCount() > 0)
    ListView1->selectionModel()->setCurrentIndex(FModel->index(0, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ShowFolder(FRecs->FFullPath());
}

bool TFrameForm::ListView1KeyUp(int key, Qt::KeyboardModifiers modifiers) {
  // The handler returns true only for a key it takes. Keys pressed with a modifier other than the
  // keypad one, during an edit, or while a mouse button is held are passed on.
  if (ListView1->Editing() || (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier ||
      QGuiApplication::mouseButtons() != Qt::NoButton)
    return false;
  if (Tag == -1) {
    Tag = 0;  // the release that ends an in-place edit or an input box: taken, and nothing else
    return true;
  }
  // Runs the command through Guarded and reports the key as handled.
  auto run = [this](void (TFrameForm::*command)()) {
    Guarded(this, [this, command] { (this->*command)(); })();
    return true;
  };
  switch (key) {
    case Qt::Key_Backspace: return run(&TFrameForm::N6Click);
    case Qt::Key_Return:
    case Qt::Key_Enter: return run(&TFrameForm::Open1Click);
    // When N29 is disabled, because FormShow found no Hexora program, Space is passed on instead
    // of taken.
    case Qt::Key_Space: return Action("N29")->isEnabled() && run(&TFrameForm::N29Click);
    case Qt::Key_Backslash:
    // The backslash key and the yen key both go to the root folder.
    case Qt::Key_yen: return run(&TFrameForm::N7Click);
    case Qt::Key_L: return run(&TFrameForm::L1Click);
    // C is passed on while FCurrentDir is empty.
    case Qt::Key_C: return !FCurrentDir.empty() && run(&TFrameForm::N5Click);
    case Qt::Key_W: return run(&TFrameForm::N11Click);
    default: return false;
  }
}

// Brings the menu states up to date: back and forward by history position, the two icon sizes
// mutually exclusive, and the clock check following the timer.
void TFrameForm::Show1Click() {
  const int pos = FHistory->Pos();
  Action("N26")->setEnabled(pos >= 1);
  Action("N27")->setEnabled(pos <= TFolderHistory::kSlots - 2 && FHistory->At(pos + 1) != TFolderHistory::kEmptySlot);
  const bool small = ListView1->iconSize().width() == 16;
  Action("N16161")->setChecked(small);
  Action("N16161")->setEnabled(!small);
  Action("N32321")->setChecked(!small);
  Action("N32321")->setEnabled(small);
  Action("N13")->setChecked(Timer1->isActive());
}

void TFrameForm::A1Click() {
  // Tag is 1 only while selectAll runs.
  Tag = 1;
  ListView1->selectAll();
  Tag = 0;
}

// Reads the shown folder again.
void TFrameForm::N4Click() { ShowFolder(FRecs->FPath()); }

void TFrameForm::FocusList() { ListView1->setFocus(); }

// Either window may be null; ShowSearchWindow checks before using it.
void TFrameForm::SetSearchWindows(QWidget* whereis, QWidget* grep) {
  FWhereis = whereis;
  FGrep = grep;
}

// Shows one search window after closing the other; a window already open is only raised.
static void ShowSearchWindow(QWidget* show, QWidget* other) {
  if (other != nullptr && other->isVisible()) other->close();
  if (show == nullptr) return;
  show->show();
  show->raise();
  show->activateWindow();
}

void TFrameForm::Button14Click() { ShowSearchWindow(FWhereis, FGrep); }

void TFrameForm::Button15Click() { ShowSearchWindow(FGrep, FWhereis); }

// Opens the first selected row. On the drive list it enters the drive named by the first two bytes
// of the row's name, except for rows whose Size is -1. A folder is entered with the current
// wildcard.
void TFrameForm::OpenFirstSelected(bool viewer) {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  TSearchRec rec;
  FRecs->GetRec(rows.front(), rec);
  if (FRecs->FPath().empty()) {
    if (rec.Size != -1) ShowFolder(rec.Name.substr(0, 2) + "\\" + FWildcard);
    return;
  }
  if (rec.Attr & platform::faDirectory) {
    ShowFolder(FolderPrefix() + rec.Name + "\\" + FWildcard);
    return;
  }
  const std::string path = FolderPrefix() + rec.Name;
  // The viewer request goes straight to Hexora. Otherwise the shell opens the file, and Hexora is
  // used only when the shell reports no association.
  if (viewer || platform::ShellOpen(path) == platform::kShellNoAssociation) StartHexora(path, RecSize64(rec));
}

void TFrameForm::Open1Click() { OpenFirstSelected(false); }

void TFrameForm::N29Click() { OpenFirstSelected(true); }

}  // namespace vastrel
