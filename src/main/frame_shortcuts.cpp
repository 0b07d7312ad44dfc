// Shortcuts to the selected entries, and the box of their target folders.
#include <QComboBox>
#include <QLineEdit>

#include "main/errorbox.h"
#include "main/frame.h"
#include "main/listview.h"
#include "platform/codepage.h"
#include "platform/filemeta.h"
#include "platform/paths.h"

namespace vastrel {

// Creates shortcuts in a folder chosen in the combo box, whose items run parallel to FShortcutDirs
// and whose last item is a spare slot that the current folder or a typed, existing folder fills.
// FTargetTyped marks text that was typed but not yet applied, and while it is set SelectedTarget
// gives -1. For that reason S1Click refuses to run, and Button11Click calls ApplyTargetText first.
// Enter in the box, the current-folder button and the open-folder button all end with the box
// showing the text of the item that is actually selected.
int TFrameForm::SelectedTarget() const { return FTargetTyped ? -1 : ComboBox1->currentIndex(); }

void TFrameForm::S1Click() {
  ListView1->setFocus();
  const std::vector<int> rows = SelectedRows();
  // Nothing is done when no row is selected or while the listing shows drives, which have an empty
  // path.
  if (rows.empty() || FRecs->FPath().empty()) return;
  const int target = SelectedTarget();
  if (target < 0 || target >= static_cast<int>(FShortcutDirs.size()))
    throw Exception(platform::FromUtf8("ショートカットの作成先が選ばれていません。一覧から選ぶか、フォルダ名を入力して Enter を押して下さい。"));
  const std::string dir = FolderPrefix();
  const std::string& folder = FShortcutDirs[static_cast<std::size_t>(target)];
  TSearchRec rec;
  for (int row : rows) {
    FRecs->GetRec(row, rec);
    // Volume labels are not files and get no shortcut.
    if (rec.Attr & platform::faVolumeID) continue;
    CreateShortcutFile(dir + rec.Name, folder, rec.Name + platform::FromUtf8(" へのショートカット"));
  }
  // Desktops watch their folders themselves: no settings-changed notice is needed.
}

void TFrameForm::ComboBox1KeyUp(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) ApplyTargetText();
}

void TFrameForm::ApplyTargetText() {
  const std::string text = ToSystem(ComboBox1->currentText());
  const int last = ComboBox1->count() - 1;
  if (text.empty()) {
    FTargetTyped = false;
    ComboBox1->setCurrentIndex(0);
    return;
  }
  // An item picked from the list needs nothing more; only typed text goes on.
  if (SelectedTarget() >= 0) return;
  FTargetTyped = false;
  if (platform::DirectoryExists(text)) {
    ComboBox1->setItemText(last, FromSystem(text));
    FShortcutDirs.back() = text;
    ComboBox1->setCurrentIndex(last);
  } else {
    // Typed text that names no existing folder falls back to the first item.
    ComboBox1->setCurrentIndex(0);
  }
  ComboBox1->setEditText(ComboBox1->itemText(ComboBox1->currentIndex()));
}

void TFrameForm::Button10Click() {
  ListView1->setFocus();
  if (FRecs->FPath().empty()) return;
  std::string d = FolderPrefix();
  if (d.size() > 3) d.pop_back();  // a drive root keeps its separator
  const int last = ComboBox1->count() - 1;
  FShortcutDirs.back() = d;
  ComboBox1->setItemText(last, FromSystem(d));
  int select = last;
  // When the folder is already one of the listed targets, that item is selected instead of the
  // spare slot.
  for (int i = 0; i < last; ++i)
    if (FShortcutDirs[static_cast<std::size_t>(i)] == d) {
      select = i;
      break;
    }
  FTargetTyped = false;
  ComboBox1->setCurrentIndex(select);
  ComboBox1->setEditText(ComboBox1->itemText(select));
}

void TFrameForm::Button11Click() {
  ListView1->setFocus();
  ApplyTargetText();
  const int target = SelectedTarget();
  if (target < 0 || target >= static_cast<int>(FShortcutDirs.size())) return;
  std::string path = FShortcutDirs[static_cast<std::size_t>(target)];
  if (!platform::EndsWithSeparator(path)) path += '\\';
  ShowFolder(path + FWildcard);
}

}  // namespace vastrel
