/*
 * Supplies the desktop look for the windows: icons from the freedesktop icon theme, with the Qt
 * style's standard icons as the fallback, plus a font substitution and a folder picker.
 * InitDesktop may change the theme name, so it should run before BaseIconSet or FileIcon. FileIcon
 * keeps every icon it finds, so icons looked up before a theme change stay as they were.
 */
#include "platform/desktop.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QScreen>
#include <QFont>
#include <QHash>
#include <QMimeDatabase>
#include <QStyle>

namespace vastrel::platform {
namespace {

QIcon Themed(const char* name, QStyle::StandardPixmap fallback) {
  // fromTheme gives a null icon when the theme has no icon of that name.
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
  return icon.isNull() ? QApplication::style()->standardIcon(fallback) : icon;
}

}  // namespace

void InitDesktop() {
  // Text asking for this font is drawn with the first of the listed fonts that is installed.
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  const QString theme = QIcon::themeName();
  // A theme chosen by the desktop is kept; the theme is switched only when it is unset or
  // "hicolor" and the Adwaita folder exists.
  if ((theme.isEmpty() || theme == QLatin1String("hicolor")) && QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

std::vector<QIcon> BaseIconSet() {
  struct Slot {
    const char* name;
    QStyle::StandardPixmap fallback;
  };
  // The array index is the slot number the header gives; slots 4 and 5 both use "folder-open".
  static const Slot kSlots[16] = {
      {"text-x-generic", QStyle::SP_FileIcon},           {"application-x-executable", QStyle::SP_FileIcon},
      {"x-office-document", QStyle::SP_FileIcon},        {"folder", QStyle::SP_DirIcon},
      {"folder-open", QStyle::SP_DirOpenIcon},           {"folder-open", QStyle::SP_DirOpenIcon},
      {"media-floppy", QStyle::SP_DriveFDIcon},          {"drive-removable-media", QStyle::SP_DriveFDIcon},
      {"drive-harddisk", QStyle::SP_DriveHDIcon},        {"folder-remote", QStyle::SP_DriveNetIcon},
      {"dialog-question", QStyle::SP_DriveHDIcon},       {"drive-optical", QStyle::SP_DriveCDIcon},
      {"media-flash", QStyle::SP_DriveHDIcon},           {"computer", QStyle::SP_ComputerIcon},
      {"user-desktop", QStyle::SP_DesktopIcon},          {"user-trash", QStyle::SP_TrashIcon},
  };
  std::vector<QIcon> icons;
  icons.reserve(16);
  for (const Slot& s : kSlots) icons.push_back(Themed(s.name, s.fallback));
  return icons;
}

QIcon FileIcon(std::string_view utf8Name) {
  static QMimeDatabase db;
  // The cache is never cleared, so each content type is looked up in the theme once for the whole
  // process.
  static QHash<QString, QIcon> byType;  // one lookup in the theme per content type
  const QMimeType type =
      db.mimeTypeForFile(QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size())), QMimeDatabase::MatchExtension);
  const auto found = byType.constFind(type.name());
  if (found != byType.constEnd()) return *found;
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  byType.insert(type.name(), icon);
  return icon;
}

std::string BrowseFolderDialog(QWidget* owner, const std::string& prompt) {
  QFileDialog dialog(owner, QString::fromStdString(ToUtf8(prompt)));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // adjustSize gives width() and height() their real values before the dialog is centred.
  dialog.adjustSize();
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // On a 1920x1080 screen a 600x400 dialog is moved to (660, 340).
    dialog.move((area.width() - dialog.width()) / 2, (area.height() - dialog.height()) / 2);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // A chosen folder that has no DOS form also gives "".
  return PosixToDos(FromUtf8(dialog.selectedFiles().front().toStdString())).value_or(std::string());
}

}  // namespace vastrel::platform
