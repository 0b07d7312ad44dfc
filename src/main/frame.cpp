/*
 * Builds the main window: the layout, menus and command connections come first, then the dialog
 * callbacks that tests may replace, then the starting geometry. FormShow runs on the first show
 * only. Closing runs FormCloseQuery and then always lets the window close. Client sizes leave out
 * the menu bar's preferred height.
 */
#include "main/frame.h"
#include "main/listview.h"

#include <QCloseEvent>
#include <QApplication>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeView>

#include "main/listingmodel.h"

namespace vastrel {

TFrameForm::TFrameForm(QWidget* parent)
    : QMainWindow(parent), FRecs(std::make_unique<TSearchRecs>()), FHistory(std::make_unique<TFolderHistory>()) {
  BuildLayout();
  BuildMenus();
  ConnectCommands();
  ShowMessage = [this](const QString& text) { QMessageBox::information(this, QApplication::applicationName(), text); };
  InputQuery = [this](const QString& caption, const QString& prompt, QString& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok) value = text;
    return ok;
  };
  FontDialog1 = [this](const QFont& current) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, this);
    return ok ? std::optional<QFont>(font) : std::nullopt;
  };
  move(193, 114);
  SetClientSize(723, 457);
  SetPanel1Width(473);
}

TFrameForm::~TFrameForm() {
  // The model and the private objects go with the window, after the view let go of them.
  ListView1->setModel(nullptr);
  FRecs->Clear();
}

void TFrameForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // showEvent comes on every show; FShown limits FormShow to the first.
  if (FShown) return;
  FShown = true;
  FormShow();
}

void TFrameForm::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

int TFrameForm::ClientWidth() const { return width(); }

int TFrameForm::ClientHeight() const { return height() - menuBar()->sizeHint().height(); }

void TFrameForm::SetClientSize(int w, int h) { resize(w, h + menuBar()->sizeHint().height()); }

int TFrameForm::Panel1Width() const { return Splitter1->sizes().value(0); }

void TFrameForm::SetPanel1Width(int w) {
  // Example: a splitter 723 wide with a 5-pixel handle and w 473 gives rest 245; rest never goes
  // below 1.
  const int rest = std::max(Splitter1->width() - w - Splitter1->handleWidth(), 1);
  Splitter1->setSizes({w, rest});
}

}  // namespace vastrel
