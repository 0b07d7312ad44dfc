// The main window: the list of one folder (or of the drives) on the left, the details
// panel on the right, the status bar, the menus; start-up, close and reset.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "listing/history.h"
#include "listing/searchrecs.h"
#include "settings/param.h"

class QComboBox;
class QItemSelection;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;

namespace vastrel {

class ListingModel;
class TListView;

class TFrameForm : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "Vastrel Version 1.5";
  static constexpr const char* kSettingsHeader = "Vastrel 環境設定ファイル --- このファイルは、編集しないで下さい。";

  explicit TFrameForm(QWidget* parent = nullptr);
  ~TFrameForm() override;

  // Folder display.
  void ShowFolder(std::string path);
  void FillRows();
  int IndexOfChild(const std::string& newPath, const std::string& oldPath) const;
  void LoadIconSet(int size);
  void PushHistory();

  // The details panel.
  void ShowDetails(int index);
  void ListView1SelectItem(int row, bool selected);
  void N9Click();
  // Acts on a key released in the list; true when the key was taken.
  bool ListView1KeyUp(int key, Qt::KeyboardModifiers modifiers);

  // Navigation, history and sorting.
  void N26Click();  // back
  void N27Click();  // forward
  void N6Click();   // up
  void N7Click();   // root
  void L1Click();   // drive list
  void N5Click();   // current directory
  void N11Click();  // working folder
  void Edit8Enter();
  void ListView1ColumnClick(int column);
  void Show1Click();
  void A1Click();   // select all
  void N4Click();   // refresh
  void FocusList();  // "Focus"
  void Close1Click();

  // Opening.
  void Open1Click();
  void N29Click();

  // Creating, deleting, the clipboard.
  void DeleteSelected(bool recycle);
  void K1Click() { DeleteSelected(true); }
  void Delete1Click() { DeleteSelected(false); }
  void Button7Click();  // "Zero"
  void N24Click();      // a new folder
  void Copy1Click();
  void Paste1Click();

  // Shortcuts and their target folder.
  void S1Click();
  void ComboBox1KeyUp(int key);
  void ApplyTargetText();
  void Button10Click();  // "="
  void Button11Click();  // "Disp"

  // The message box and the input box of the commands. Tests put their own.
  std::function<void(const QString& text)> ShowMessage;
  std::function<bool(const QString& caption, const QString& prompt, QString& value)> InputQuery;

  // The search windows, which the "Whereis" and "Grep" buttons show (one at a time).
  void SetSearchWindows(QWidget* whereis, QWidget* grep);
  void Button14Click();
  void Button15Click();

  // View options.
  void F1Click();
  void N16161Click() { SetIconSize(16); }
  void N32321Click() { SetIconSize(32); }
  void N32Click();  // widen the file-name column
  void D1Click();   // narrow it
  void N13Click();  // the caption clock
  void SearchforHelpOn1Click();
  void About1Click();
  // The font dialog: the chosen font, or nothing when cancelled. Tests put their own.
  std::function<std::optional<QFont>(const QFont&)> FontDialog1;

  // Editing: times, attributes, names.
  void Button4Click() { SetTimeClick(0); }
  void Button6Click() { SetTimeClick(1); }
  void Button8Click() { SetTimeClick(2); }
  void Button2Click();
  void Button1Click();
  void Rename1Click();
  void ListView1Editing();
  // An in-place edit of row's caption was confirmed with text; returns the caption to show.
  QString ListView1Edited(int row, const QString& text);

  // Start-up, close, reset.
  void FormShow();
  void FormCloseQuery();
  void Q1Click();
  void Timer1Timer();

  // The client area (the window less its menu bar).
  int ClientWidth() const;
  int ClientHeight() const;

  // Read by tests and the later commands.
  const TSearchRecs& Recs() const { return *FRecs; }
  const TFolderHistory& History() const { return *FHistory; }
  const std::string& CurrentDir() const { return FCurrentDir; }
  const std::string& Wildcard() const { return FWildcard; }
  const std::vector<std::string>& ShortcutDirs() const { return FShortcutDirs; }
  TParameter& Parameter() { return Parameter1; }
  QAction* Action(const char* name) const;

  // Controls, by their layout names.
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QWidget* Panel3 = nullptr;
  QSplitter* Splitter1 = nullptr;
  TListView* ListView1 = nullptr;
  QLabel* Label9 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
              *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr,
              *Button11 = nullptr, *Button12 = nullptr, *Button13 = nullptr, *Button14 = nullptr, *Button15 = nullptr;
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr,
            *Edit8 = nullptr;
  QLabel* StatusPanels[3] = {nullptr, nullptr, nullptr};
  QMenu* PopupMenu1 = nullptr;
  QTimer* Timer1 = nullptr;

  // The one-shot event flag: 0 normal, 1 bulk selection, -1 swallow the next key release in
  // the list (selections do not refill the panel meanwhile).
  int Tag = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void BuildMenus();
  void SetClientSize(int width, int height);
  int Panel1Width() const;
  void SetPanel1Width(int width);
  void ApplyListFont(const QFont& font, int colorValue);
  void StoreMainKeys();
  void ReadMainKeys();
  void BuildShortcutTargets();
  void SelectAndScroll(int sel);
  void ConnectCommands();
  void SelectionChanged(const QItemSelection& selected);
  // The selected rows in list order.
  std::vector<int> SelectedRows() const;
  // Focuses the list; false when no row is selected or the drive list is shown.
  bool CommonStart();
  // The shown folder with its closing separator.
  std::string FolderPrefix() const;
  void SetTimeClick(int field);
  // Renames the entry of row to newName through the shell; true when it was renamed.
  bool RenameRow(int row, const std::string& newName);
  void GoToHistoryEntry(const std::string& entry);
  // Shows the first selected entry: a folder or drive in the list; a file is handed to
  // openFile with its path and size.
  void OpenFirstSelected(bool viewer);
  void SetIconSize(int size);
  void StepNameColumn(int delta);

  TParameter Parameter1;
  ListingModel* FModel = nullptr;
  int FOsMajor = 6;
  int FListFontColor = static_cast<int>(0x80000008u);  // the list font's colour value as stored: window text
  std::unique_ptr<TSearchRecs> FRecs;
  std::string FWildcard = "*.*";
  int FWildcardLen = 3;
  std::string FCurrentDir;
  std::unique_ptr<TFolderHistory> FHistory;
  std::vector<std::string> FShortcutDirs;
  bool FShown = false;
  bool FTargetTyped = false;  // text typed into the target box and not yet accepted
  int SelectedTarget() const;
  QWidget* FWhereis = nullptr;
  QWidget* FGrep = nullptr;
};

}  // namespace vastrel
