// The desktop's icon theme and fonts.
//
// The base set has 16 slots: 0 a generic file, 3 a folder, 6 a floppy, 7 removable media,
// 8 a hard disk, 9 a network drive, 10 an unknown drive, 11 an optical drive, 12 a RAM disk;
// the others are further theme icons. A file's own icon comes from its content type, by
// name (QMimeDatabase), then the theme's icon, its generic icon, the style's file icon.
// When the theme is unset or "hicolor", "Adwaita" from /usr/share/icons is used; the style's
// standard icons are the fallback everywhere.
// Built with the windows: it needs the widget style.
#pragma once

#include <QIcon>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vastrel::platform {

// Picks a usable icon theme and substitutes the program's Japanese font by the installed
// IPAPGothic / Noto Sans CJK JP (call once the application object exists).
void InitDesktop();

// The 16 icons of the base set, in slot order.
std::vector<QIcon> BaseIconSet();

// The icon of a file by its name (UTF-8).
QIcon FileIcon(std::string_view utf8Name);

// The folder-selection dialog, centred on the screen, with the prompt as its title; the
// chosen folder in DOS form, or "" when cancelled.
std::string BrowseFolderDialog(QWidget* owner, const std::string& prompt);

}  // namespace vastrel::platform
