// Start-up, close and reset: the main window's settings keys.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "main/errorbox.h"
#include "main/fonts.h"
#include "main/frame.h"
#include "main/listview.h"
#include "main/listingmodel.h"
#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/osversion.h"
#include "platform/paths.h"
#include "platform/programfile.h"

namespace vastrel {
namespace {

// The same design widths BuildLayout sets; Q1Click restores these.
constexpr int kColumnDesign[4] = {150, 70, 60, 170};
const char* const kColumnKeys[4] = {"ListView1.Columns.Items[0].Width", "ListView1.Columns.Items[1].Width",
                                    "ListView1.Columns.Items[2].Width", "ListView1.Columns.Items[3].Width"};
// Ten special-folder ids, in the same order as the first ten entries of ComboBox1.
constexpr int kCsidls[10] = {0, 25, 2, 23, 7, 24, 5, 38, 43, 36};

int WindowStateValue(Qt::WindowStates state) {
  // Minimized is checked before maximized. ReadMainKeys maps 1 and 2 back the same way.
  if (state & Qt::WindowMinimized) return 1;
  if (state & Qt::WindowMaximized) return 2;
  return 0;
}

}  // namespace

// A negative value means the palette's default window text color. Otherwise the low byte is red,
// the next green and the next blue, so 0x0000FF is pure red. The raw value is kept for
// StoreMainKeys.
void TFrameForm::ApplyListFont(const QFont& font, int colorValue) {
  ListView1->setFont(font);
  FListFontColor = colorValue;
  QPalette palette = ListView1->palette();
  QColor color = colorValue < 0 ? QPalette().color(QPalette::WindowText)
                                : QColor(colorValue & 0xFF, (colorValue >> 8) & 0xFF, (colorValue >> 16) & 0xFF);
  palette.setColor(QPalette::Text, color);
  ListView1->setPalette(palette);
}

// Only writes the keys into Parameter1; writing them to disk is left to Parameter1.SaveFile.
// "WorkDir" holds FCurrentDir, the folder without its wildcard.
void TFrameForm::StoreMainKeys() {
  TParameter& p = Parameter1;
  const QFont font = ListView1->font();
  p.SetInteger("WindowState", WindowStateValue(windowState()));
  p.SetInteger("Left", x());
  p.SetInteger("Top", y());
  p.SetInteger("ClientWidth", ClientWidth());
  p.SetInteger("ClientHeight", ClientHeight());
  p.SetInteger("Panel1.Width", Panel1Width());
  p.SetString("FontName", ToSystem(font.family()));
  p.SetInteger("FontSize", font.pointSize());
  p.SetFontStyle("FontStyle", StylesOf(font));
  p.SetInteger("FontColor", FListFontColor);
  for (int i = 0; i < 4; ++i) p.SetInteger(kColumnKeys[i], ListView1->header()->sectionSize(i));
  p.SetString("WorkDir", FCurrentDir);
  p.SetBoolean("Clock", Timer1->isActive());
}

// Reads every main key and applies it at once. A key that cannot be read keeps the
// window's design value; the first such error is shown once, after all keys were tried.
void TFrameForm::ReadMainKeys() {
  TParameter& p = Parameter1;
  QString firstError;
  // Each key is read in its own try block, so one bad key does not stop the rest. Only Exception
  // is caught.
  auto read = [&](const std::function<void()>& apply) {
    try {
      apply();
    } catch (const Exception& e) {
      if (firstError.isEmpty()) firstError = FromSystem(e.what());
    }
  };
  read([&] {
    const int state = p.GetInteger("WindowState");
    setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
  });
  // Left and Top are read separately, so a failure on one keeps the window's current value for the
  // other.
  read([&] { move(p.GetInteger("Left"), y()); });
  read([&] { move(x(), p.GetInteger("Top")); });
  read([&] { SetClientSize(p.GetInteger("ClientWidth"), ClientHeight()); });
  read([&] { SetClientSize(ClientWidth(), p.GetInteger("ClientHeight")); });
  read([&] { SetPanel1Width(p.GetInteger("Panel1.Width")); });
  // The font and color are built up key by key and applied once at the end.
  QFont font = ListView1->font();
  int color = FListFontColor;
  read([&] { font.setFamily(FromSystem(p.GetString("FontName"))); });
  read([&] { font.setPointSize(p.GetInteger("FontSize")); });
  read([&] { ApplyStyles(font, p.GetFontStyle("FontStyle")); });
  read([&] { color = p.GetInteger("FontColor"); });
  ApplyListFont(font, color);
  for (int i = 0; i < 4; ++i) read([&] { ListView1->header()->resizeSection(i, p.GetInteger(kColumnKeys[i])); });
  read([&] { FCurrentDir = p.GetString("WorkDir"); });
  read([&] { p.GetBoolean("Clock") ? Timer1->start() : Timer1->stop(); });
  if (!firstError.isEmpty()) ShowErrorBox(this, firstError);
}

// Runs in this order: the Hexora check, then loading the settings, writing defaults or reading the
// keys, showing the working folder, and finally filling the shortcut targets.
void TFrameForm::FormShow() {
  FOsMajor = platform::OsMajorVersion();
  // A non-positive version falls back to 6.
  if (FOsMajor <= 0) FOsMajor = 6;

  if (!platform::FileExists(platform::ProgramFolder() + "Hexora")) {
    Action("N29")->setEnabled(false);
    Action("Space1")->setEnabled(false);
  }

  try {
    // A load error is shown and start-up continues. With no lines loaded, the defaults below are
    // written.
    Parameter1.Load();
  } catch (const Exception& e) {
    ShowErrorBox(this, e);
  }
  if (Parameter1.Count() == 0) {
    TParameter& p = Parameter1;
    p.AddLine(platform::FromUtf8(kSettingsHeader));
    SetClientSize(723, 457);
    // FCurrentDir is cleared so the stored "WorkDir" is empty and the drive list is shown first.
    FCurrentDir.clear();
    StoreMainKeys();
    p.SetInteger("WLeft", 192);
    p.SetInteger("WTop", 114);
    p.SetString("WStr", "Readme.txt");
    p.SetInteger("GLeft", 505);
    p.SetInteger("GTop", 178);
    p.SetString("GStr", "Integer");
    p.SetFontStyle("WGFontStyle", fsBold);
    p.SetBoolean("WGStamp", false);
  } else {
    ReadMainKeys();
  }

  LoadIconSet(16);
  FWildcard = "*.*";
  FWildcardLen = static_cast<int>(FWildcard.size());
  std::string path = FCurrentDir;
  if (!path.empty()) {
    // A separator is added when missing, then the wildcard. An empty FCurrentDir shows the drive
    // list.
    if (!platform::EndsWithSeparator(path)) path += '\\';
    path += FWildcard;
  }
  ShowFolder(path);
  BuildShortcutTargets();
}

// Entries whose special folder comes back empty are removed at index i - removed, because each
// earlier removal shifts the later indices down. For example, with ids 1 and 3 empty, indices 1
// and then 2 are removed.
void TFrameForm::BuildShortcutTargets() {
  FShortcutDirs.clear();
  int removed = 0;
  for (int i = 0; i < 10; ++i) {
    const std::string folder = GetSpecialFolderPath(kCsidls[i]);
    if (!folder.empty()) {
      FShortcutDirs.push_back(folder);
    } else {
      ComboBox1->removeItem(i - removed);
      ++removed;
    }
  }
  // The trailing empty string keeps FShortcutDirs the same length as the combo's entries, matching
  // its final empty item.
  FShortcutDirs.emplace_back();
  ComboBox1->setCurrentIndex(0);
}

// Storing or saving errors are shown and are not rethrown.
void TFrameForm::FormCloseQuery() {
  try {
    StoreMainKeys();
    Parameter1.SaveFile();
  } catch (const Exception& e) {
    ShowErrorBox(this, e);
  }
}

void TFrameForm::Q1Click() {
  setWindowState(Qt::WindowNoState);
  move(193, 114);
  SetClientSize(723, 457);
  SetPanel1Width(473);
  const QFont font = DesignFont();
  ApplyListFont(font, 0);
  Panel2->setFont(font);
  Panel3->setFont(font);
  for (int i = 0; i < 4; ++i) ListView1->header()->resizeSection(i, kColumnDesign[i]);
  Timer1->stop();
  setWindowTitle(QString::fromUtf8(kCaption));
  TParameter& p = Parameter1;
  p.SetInteger("WLeft", 192);
  p.SetInteger("WTop", 114);
  p.SetInteger("GLeft", 505);
  p.SetInteger("GTop", 178);
  p.SetFontStyle("WGFontStyle", fsBold);
  p.SetBoolean("WGStamp", false);
  const std::string& full = FRecs->FFullPath();
  // Only the wildcard is cut, so the separator stays. For example, "C:\Work\*.txt" with length 5
  // gives "C:\Work\", which then becomes "C:\Work\*.*".
  std::string dir = full.empty() ? std::string() : full.substr(0, full.size() - std::min<std::size_t>(full.size(), FWildcardLen));
  Edit8->setText(QStringLiteral("*.*"));
  // The wildcard is read back from the edit field, so FWildcard and the field stay equal.
  FWildcard = ToSystem(Edit8->text());
  FWildcardLen = static_cast<int>(FWildcard.size());
  if (!dir.empty()) dir += FWildcard;
  LoadIconSet(16);
  ShowFolder(dir);
  ComboBox1->setCurrentIndex(0);
  ListView1->setFocus();
}

void TFrameForm::Timer1Timer() {
  // Each tick puts the current date and time after the caption.
  setWindowTitle(QString::fromUtf8(kCaption) + QStringLiteral("  -  ") +
                 QString::fromStdString(platform::DateTimeText(platform::Now())));
}

}  // namespace vastrel
