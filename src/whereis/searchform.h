// The window of a tree search, shared by Whereis and Grep: the inputs above, the result
// list below, Start, Stop, copy, the bold toggle, and opening a result. The search runs in
// its worker while this window's event loop goes on, so Stop and repaints act at once.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "listing/searchthread.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vastrel {

class TFrameForm;
class TParameter;

class TSearchForm : public QWidget {
  Q_OBJECT

 public:
  ~TSearchForm() override;

  void Button3Click();  // Start
  void Button2Click();  // Stop
  void Button1Click();  // "..."
  void Button4Click();  // copy
  void Button5Click();  // "F"
  // Acts on a key released in the result list.
  void ListBox1KeyUp(int key);
  bool Searching() const;

  // The folder dialog: the chosen folder or "". Tests put their own.
  std::function<std::string(QWidget* owner, const std::string& prompt)> BrowseFolder;

  QWidget* Panel1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr;
  QLabel* Panel2 = nullptr;
  QCheckBox* StampBox = nullptr;  // "タイムスタンプも表示"
  QListWidget* ListBox1 = nullptr;

 signals:
  // A search has ended and its lines are listed.
  void SearchEnded();

 protected:
  // The window's own settings keys: its left, its top and the text of Edit1; the font style
  // and the stamp choice are shared by both search windows.
  struct Keys {
    const char* left;
    const char* top;
    const char* text;
  };
  TSearchForm(TFrameForm& frame, const char* idleCaption, int panelHeight, int clientHeight, Keys keys);

  // The worker for the present inputs.
  virtual std::unique_ptr<TSearchThread> MakeWorker() = 0;
  // The viewer's parameters for a result path.
  virtual std::string HexoraParametersFor(const std::string& path) = 0;
  // What the window's own FormShow adds after the common steps.
  virtual void ShowMore() {}

  // The label, edit and "F"/"..." layout of the upper panel; the check box for stamps.
  QLabel* PlaceLabel(const char* text, int x, int y);
  QLineEdit* PlaceEdit(int x, int y, int w);
  QPushButton* PlaceButton(const char* caption, const char* hint, int x, int y, int w, int h);

  TFrameForm& frame_;

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void ReadKeys(TParameter& p);
  void WriteKeys(TParameter& p);
  void SetButtons(bool searching);
  void ShowProgress(const std::string& path, int found);
  void ThreadDone(TSearchThread* worker);
  std::string SelectedPath() const;

  const char* idleCaption_;
  const Keys keys_;
  const int clientHeight_;
  std::unique_ptr<TSearchThread> FThread;
  std::string FResultText;
};

}  // namespace vastrel
