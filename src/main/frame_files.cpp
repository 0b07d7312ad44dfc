// Making and removing entries, and the file clipboard.
#include <QItemSelectionModel>
#include <QLineEdit>

#include "listing/filehelpers.h"
#include "main/errorbox.h"
#include "main/frame.h"
#include "main/listingmodel.h"
#include "main/listview.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/filecreate.h"
#include "platform/filemeta.h"
#include "platform/paths.h"
#include "platform/shellops.h"

namespace vastrel {
namespace {

// True when the path names either a file or a folder, so the name checks below refuse a name taken
// by either kind.
bool Exists(const std::string& path) { return platform::FileExists(path) || platform::DirectoryExists(path); }

}  // namespace

// Deletes the selected entries through the shell, either to the recycle bin or for good, depending
// on `recycle`. Nothing happens when CommonStart returns false.
void TFrameForm::DeleteSelected(bool recycle) {
  if (!CommonStart()) return;
  const std::string prefix = FolderPrefix();
  std::vector<std::string> paths;
  TSearchRec rec;
  for (int row : SelectedRows()) {
    FRecs->GetRec(row, rec);
    // Rows with the volume-ID attribute are left out of the path list.
    if (!(rec.Attr & platform::faVolumeID)) paths.push_back(prefix + rec.Name);
  }
  // The folder is read again only when ShellDeleteFiles returns a positive count. A zero or
  // negative result leaves the list as it is.
  if (ShellDeleteFiles(paths, recycle) > 0) ShowFolder(FRecs->FPath());
}

// Makes a zero-byte file in the shown folder, named by the text in Edit1. A name already taken by
// a file or a folder is refused with a message.
void TFrameForm::Button7Click() {
  ListView1->setFocus();
  // An empty FPath means the drive list is shown, so there is no folder to create the file in.
  if (FRecs->FPath().empty()) return;
  const std::string name = ToSystem(Edit1->text());
  const std::string path = FolderPrefix() + name;
  if (Exists(path)) {
    ShowMessage(FromSystem(path) + QString::fromUtf8(" はすでに存在します。"));
    return;
  }
  platform::CreateEmptyFile(path);  // a failure shows in the re-read folder
  ShowFolder(FRecs->FPath());
}

// Asks for a folder name until a folder is created or the input box is cancelled. After a refusal
// the rejected name stays in the box, so the user edits it rather than retyping it.
void TFrameForm::N24Click() {
  if (FRecs->FPath().empty()) return;
  // Tag -1 makes ListView1KeyUp swallow the next key release, which is the one that closes the
  // input box.
  Tag = -1;
  ListView1->setFocus();
  // The listed path is kept before the loop so the same listing is read again afterwards.
  const std::string shown = FRecs->FPath();
  const std::string prefix = FolderPrefix();
  QString name = QString::fromUtf8("新しいディレクトリ");
  while (true) {
    if (!InputQuery(QString::fromUtf8("新規ﾃﾞｨﾚｸﾄﾘの作成"), QString::fromUtf8("新しいディレクトリ名を入力して下さい。"), name))
      return;
    const std::string path = prefix + ToSystem(name);
    if (Exists(path)) {
      ShowMessage(FromSystem(path) + QString::fromUtf8(" はすでに存在します。"));
      continue;
    }
    if (!platform::CreateFolder(path)) {
      ShowMessage(FromSystem(path) + QString::fromUtf8(" を作成出来ませんでした。"));
      continue;
    }
    break;
  }
  ShowFolder(shown);
  // The new row is looked up by name so that it becomes the selected and current row.
  const int row = FRecs->IndexOfName(ToSystem(name));
  if (row < 0) return;  // made one level deeper
  ListView1->selectionModel()->setCurrentIndex(FModel->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Puts the full paths of the selected rows on the clipboard, marked for copy and link. Unlike
// DeleteSelected, volume-ID rows are not filtered out.
void TFrameForm::Copy1Click() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty() || FRecs->FPath().empty()) return;
  const std::string prefix = FolderPrefix();
  std::vector<std::string> paths;
  TSearchRec rec;
  for (int row : rows) {
    FRecs->GetRec(row, rec);
    paths.push_back(prefix + rec.Name);
  }
  platform::SetClipboardFiles(paths, platform::kDropEffectCopy | platform::kDropEffectLink);
}

void TFrameForm::Paste1Click() {
  if (FRecs->FPath().empty()) return;
  std::vector<std::string> paths;
  if (platform::GetClipboardFiles(paths) == 0) return;
  const std::string& full = FRecs->FFullPath();
  // FFullPath ends in a separator followed by the wildcard, so FWildcardLen + 1 bytes are cut. For
  // example, "C:\Work\*.*" with a length of 3 gives "C:\Work", and "C:\*.*" gives "C:".
  std::string target = full.substr(0, full.size() - std::min(full.size(), static_cast<std::size_t>(FWildcardLen) + 1));
  if (target.size() == 2) target = full.substr(0, 3);  // a drive root keeps its separator
  // A nonzero result from ShellCopy ends the paste before the folder is read again or the
  // selection changes.
  if (platform::ShellCopy(paths, target) != 0) return;

  ShowFolder(FRecs->FPath());
  auto* selection = ListView1->selectionModel();
  const std::vector<int> before = SelectedRows();
  // After ShowFolder at most one row is selected: FillRows resets the model and SelectAndScroll
  // selects a single row. Deselecting it lets only the pasted names end up selected.
  if (!before.empty()) selection->select(FModel->index(before.front(), 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  TSearchRecs pasted;  // the names, compared as the listing compares them
  for (const std::string& path : paths) {
    TSearchRec rec;  // the name part: after the last separator or colon (npos + 1 is 0)
    rec.Name = path.substr(std::max(platform::LastSeparator(path) + 1, path.rfind(':') + 1));
    pasted.AddRec(rec);
  }
  TSearchRec rec;
  for (int i = 0; i < FRecs->Count(); ++i) {
    FRecs->GetRec(i, rec);
    // Every listed row whose name matches a pasted name is added to the selection.
    if (pasted.IndexOfName(rec.Name) >= 0) selection->select(FModel->index(i, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  const std::vector<int> after = SelectedRows();
  // NoUpdate moves the current row to the first selected row without changing the selection.
  if (!after.empty()) selection->setCurrentIndex(FModel->index(after.front(), 0), QItemSelectionModel::NoUpdate);
}

}  // namespace vastrel
