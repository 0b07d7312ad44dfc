/*
 * Builds the search window shared by the name and text searches, with an upper panel of inputs
 * placed by pixel position above a result list. Start asks the subclass for a worker through
 * MakeWorker, keeps it in FThread and runs it. Progress calls from the worker are queued back to
 * this window's thread, and the worker's finished signal runs ThreadDone, which turns the result
 * text into list rows and drops FThread. Each show the program asks for restores position, font
 * and inputs from the settings, and close writes them back.
 */
#include "whereis/searchform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "listing/filehelpers.h"
#include "listing/hexora.h"
#include "main/errorbox.h"
#include "main/fonts.h"
#include "main/frame.h"
#include "platform/codepage.h"
#include "platform/desktop.h"
#include "platform/launcher.h"
#include "settings/param.h"

namespace vastrel {
namespace {

constexpr const char* kBusyCaption = "検索中です・・・・・・・・しばらくお待ち下さい。";
constexpr const char* kListHint = "エンターで普通に開き、スペースでHexoraで開きます。";

}  // namespace

TSearchForm::TSearchForm(TFrameForm& frame, const char* idleCaption, int panelHeight, int clientHeight, Keys keys)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint),
      frame_(frame),
      idleCaption_(idleCaption),
      keys_(keys),
      clientHeight_(clientHeight) {
  setAttribute(Qt::WA_QuitOnClose, false);  // only the main window's close ends the program
  setWindowTitle(QString::fromUtf8(idleCaption));
  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPixelSize(12);
  font.setBold(true);
  setFont(font);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel1 = new QWidget(this);
  Panel1->setFixedHeight(panelHeight);
  layout->addWidget(Panel1);
  ListBox1 = new QListWidget(this);
  ListBox1->setUniformItemSizes(true);
  ListBox1->installEventFilter(this);
  layout->addWidget(ListBox1);

  Edit1 = PlaceEdit(16, 24, 393);
  Button5 = PlaceButton("F", "フォントの太さの変更", 420, 22, 25, 25);
  Edit2 = PlaceEdit(16, 68, 393);
  Button1 = PlaceButton("...", "フォルダの参照", 420, 66, 25, 25);
  Panel2 = new QLabel(Panel1);
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setFrameShadow(QFrame::Sunken);
  Button3 = PlaceButton("開始", "", 264, 144, 53, 21);
  Button2 = PlaceButton("中止", "", 328, 144, 53, 21);
  Button4 = PlaceButton("コピー", "検索結果をクリップボードへコピーします。", 392, 144, 53, 21);
  StampBox = new QCheckBox(QStringLiteral("タイムスタンプも表示"), Panel1);

  // The default opens the platform dialog; the field can be replaced, and Button1Click uses only a
  // non-empty answer.
  BrowseFolder = [](QWidget* owner, const std::string& prompt) { return platform::BrowseFolderDialog(owner, prompt); };
  auto on = [this](QPushButton* button, void (TSearchForm::*handler)()) {
    connect(button, &QPushButton::clicked, this, Guarded(this, [this, handler] { (this->*handler)(); }));
  };
  on(Button1, &TSearchForm::Button1Click);
  on(Button2, &TSearchForm::Button2Click);
  on(Button3, &TSearchForm::Button3Click);
  on(Button4, &TSearchForm::Button4Click);
  on(Button5, &TSearchForm::Button5Click);
}

TSearchForm::~TSearchForm() = default;  // the worker is asked to stop and waited for

QLabel* TSearchForm::PlaceLabel(const char* text, int x, int y) {
  auto* label = new QLabel(QString::fromUtf8(text), Panel1);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* TSearchForm::PlaceEdit(int x, int y, int w) {
  auto* edit = new QLineEdit(Panel1);
  edit->setGeometry(x, y, w, 20);
  return edit;
}

QPushButton* TSearchForm::PlaceButton(const char* caption, const char* hint, int x, int y, int w, int h) {
  auto* button = new QPushButton(QString::fromUtf8(caption), Panel1);
  button->setGeometry(x, y, w, h);
  if (*hint) button->setToolTip(QString::fromUtf8(hint));
  return button;
}

// A worker counts until its end has been handled here: until then its finished signal is on
// its way, and a new worker must not take its place.
bool TSearchForm::Searching() const { return FThread != nullptr; }

void TSearchForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only a show the program asks for runs FormShow; a spontaneous show from the window system
  // keeps the list and inputs as they are.
  if (!event->spontaneous()) FormShow();
}

void TSearchForm::FormShow() {
  // Settings are read first, so the saved left, top and font apply before the width is reset to
  // 460.
  ReadKeys(frame_.Parameter());
  resize(460, clientHeight_);
  SetButtons(false);
  Button4->setEnabled(false);
  setWindowTitle(QString::fromUtf8(idleCaption_));
  Panel2->clear();
  ListBox1->clear();
  ListBox1->setToolTip(QString());
  Edit2->setText(FromSystem(frame_.CurrentDir()));
  ShowMore();
}

void TSearchForm::ReadKeys(TParameter& p) {
  move(p.GetInteger(keys_.left), p.GetInteger(keys_.top));
  QFont f = font();
  ApplyStyles(f, p.GetFontStyle("WGFontStyle"));
  setFont(f);
  Edit1->setText(FromSystem(p.GetString(keys_.text)));
  StampBox->setChecked(p.GetBoolean("WGStamp"));
}

void TSearchForm::WriteKeys(TParameter& p) {
  p.SetInteger(keys_.left, x());
  p.SetInteger(keys_.top, y());
  p.SetFontStyle("WGFontStyle", StylesOf(font()));
  p.SetString(keys_.text, ToSystem(Edit1->text()));
  p.SetBoolean("WGStamp", StampBox->isChecked());
}

void TSearchForm::closeEvent(QCloseEvent* event) {
  try {
    // A maximized window is first restored, so the left and top written below are those of its
    // normal frame.
    if (isMaximized()) showNormal();
    WriteKeys(frame_.Parameter());
  } catch (const std::exception& error) {
    ShowErrorBox(this, error);
  }
  frame_.FocusList();
  event->accept();  // a running search goes on
}

void TSearchForm::SetButtons(bool searching) {
  Button1->setEnabled(!searching);
  Button2->setEnabled(searching);
  Button3->setEnabled(!searching);
  // Copy is offered only when no search runs and the list holds at least one row.
  Button4->setEnabled(!searching && ListBox1->count() > 0);
  Button5->setEnabled(!searching);
}

void TSearchForm::Button3Click() {
  if (Searching()) return;  // one search per window at a time
  setWindowTitle(QString::fromUtf8(kBusyCaption));
  Panel2->clear();
  SetButtons(true);
  ListBox1->clear();
  // FThread owns the worker until ThreadDone resets it; while it is set, Searching() is true and
  // Start returns at once.
  FThread = MakeWorker();
  TSearchThread* worker = FThread.get();
  worker->OnProgress = [this](const std::string& path, int found) {
    // The callback may be called off this window's thread; queuing runs ShowProgress on this
    // window's thread with its own copy of the path.
    QMetaObject::invokeMethod(this, [this, path, found] { ShowProgress(path, found); }, Qt::QueuedConnection);
  };
  // With this window as context, ThreadDone runs on its thread after the worker has ended, and the
  // captured pointer tells it which worker that was.
  connect(worker, &QThread::finished, this, Guarded(this, [this, worker] { ThreadDone(worker); }));
  worker->start();
}

void TSearchForm::ShowProgress(const std::string& path, int found) {
  Panel2->setText(FromSystem(ProgressText(path, found)));
  Panel2->repaint();
}

void TSearchForm::ThreadDone(TSearchThread* worker) {
  FResultText = worker->FResult();
  ListBox1->clear();
  QStringList lines;
  std::size_t at = 0;
  // Each piece ended by "\r\n" becomes a row, shown after conversion from the system code page,
  // with its raw bytes kept under UserRole for SelectedPath; text after the last "\r\n" gets no
  // row.
  for (std::size_t end; (end = FResultText.find("\r\n", at)) != std::string::npos; at = end + 2) {
    auto* item = new QListWidgetItem(FromSystem(FResultText.substr(at, end - at)));
    item->setData(Qt::UserRole, QByteArray::fromStdString(FResultText.substr(at, end - at)));
    ListBox1->addItem(item);
  }
  // The worker is destroyed only if it is still the one held; from here Searching() is false and
  // Start works again.
  if (FThread.get() == worker) FThread.reset();

  setWindowTitle(QString::fromUtf8(idleCaption_));
  if (ListBox1->count() > 0) {
    if (isVisible()) ListBox1->setFocus();
    ListBox1->setCurrentRow(0);
    Panel2->setText(QString::number(ListBox1->count()) + QStringLiteral(" found."));
    ListBox1->setToolTip(QString::fromUtf8(kListHint));
  } else {
    Panel2->setText(QStringLiteral("Not found."));
    ListBox1->setToolTip(QString());
  }
  SetButtons(false);
  emit SearchEnded();
}

void TSearchForm::Button2Click() {
  // Stop only asks the worker to end; FThread stays set until ThreadDone, so Start is refused
  // until then, though the buttons already show idle.
  if (FThread) FThread->Terminate();
  SetButtons(false);
}

void TSearchForm::Button1Click() {
  const std::string folder = BrowseFolder(this, platform::FromUtf8("さがし始めるディレクトリを選択して下さい。"));
  if (!folder.empty()) Edit2->setText(FromSystem(folder));
}

void TSearchForm::Button4Click() {
  QString text;
  for (int i = 0; i < ListBox1->count(); ++i) text += ListBox1->item(i)->text() + QStringLiteral("\r\n");
  QGuiApplication::clipboard()->setText(text);
}

void TSearchForm::Button5Click() {
  QFont f = font();
  // A font with no style becomes bold, and one with any style has all styles cleared, so the
  // button flips between plain and bold.
  if (StylesOf(f) == 0) {
    f.setBold(true);
  } else {
    ApplyStyles(f, 0);
  }
  setFont(f);
}

std::string TSearchForm::SelectedPath() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  if (item == nullptr || !item->isSelected()) return {};
  std::string line = item->data(Qt::UserRole).toByteArray().toStdString();
  // A stamped row ends in four spaces and a date-time such as "    2016/12/01 10:10:10", 4 + 19 =
  // 23 bytes; a "/" marks the stamp, and those bytes are cut to leave the path.
  if (line.find('/') != std::string::npos) line.resize(line.size() >= 23 ? line.size() - 23 : 0);  // the time stamp
  return line;
}

void TSearchForm::ListBox1KeyUp(int key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!enter && key != Qt::Key_Space) return;
  const std::string path = SelectedPath();
  if (path.empty()) return;
  // Enter opens the path by its association and falls back to Hexora only when there is none;
  // Space always opens Hexora.
  if (enter && platform::ShellOpen(path) != platform::kShellNoAssociation) return;
  platform::StartProgram(HexoraProgram(), HexoraParametersFor(path));
}

bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1 && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeated releases are ignored, so a held key opens the path once.
    if (!key->isAutoRepeat()) Guarded(this, [this, k = key->key()] { ListBox1KeyUp(k); })();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vastrel
