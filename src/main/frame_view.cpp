// How the window looks: fonts, icon size, the file-name column, the caption clock; help
// and about.
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTimer>

#include "main/errorbox.h"
#include "main/fonts.h"
#include "main/frame.h"
#include "main/listview.h"
#include "platform/launcher.h"
#include "platform/programfile.h"

namespace vastrel {

// Handles how the window looks: the list font, the icon size, the width of the name column and the
// clock in the caption, plus help and about. Font choices are written to Parameter1, and the
// icon-size and clock commands end by calling Show1Click.
void TFrameForm::F1Click() {
  const std::optional<QFont> chosen = FontDialog1(ListView1->font());
  if (!chosen) return;
  const int size = std::abs(chosen->pointSize());
  // A font outside 9 to 12 points is ignored without a message.
  if (size < 9 || size > 12) return;
  setFont(*chosen);
  ApplyListFont(*chosen, FListFontColor);
  Parameter1.SetString("FontName", ToSystem(chosen->family()));
  Parameter1.SetInteger("FontSize", chosen->pointSize());
  Parameter1.SetFontStyle("FontStyle", StylesOf(*chosen));
  Parameter1.SetInteger("FontColor", FListFontColor);
}

void TFrameForm::SetIconSize(int size) {
  LoadIconSet(size);
  FillRows();
  Show1Click();
}

void TFrameForm::StepNameColumn(int delta) {
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
  const int width = ListView1->header()->sectionSize(0);
  // Growing stops once the column is wider than 330, and shrinking stops once it is narrower than
  // 180. A column of 320 can still grow once, to 350.
  if (delta > 0 ? width > 330 : width < 180) return;
  const int panel = Panel1Width();
  // The window, the left panel and the column all change by the same delta.
  SetClientSize(ClientWidth() + delta, ClientHeight());
  SetPanel1Width(panel + delta);
  ListView1->header()->resizeSection(0, width + delta);
}

void TFrameForm::N32Click() { StepNameColumn(30); }

void TFrameForm::D1Click() { StepNameColumn(-30); }

void TFrameForm::Close1Click() { close(); }

void TFrameForm::N13Click() {
  if (!Timer1->isActive()) {
    Timer1->start();
  } else {
    Timer1->stop();
    // Stopping the clock puts the fixed caption back.
    setWindowTitle(QString::fromUtf8(kCaption));
  }
  Show1Click();
}

void TFrameForm::SearchforHelpOn1Click() { platform::ShellOpen(platform::ProgramFolder() + "ReadmeV.txt"); }

void TFrameForm::About1Click() {
  QMessageBox::about(this, QApplication::applicationName(),
                     QStringLiteral("\r\nVastrel  Version 1.5 ") +
                         QStringLiteral("ファイルのタイムスタンプ・属性・名前を表示し変更するツールです。"));
}

}  // namespace vastrel
