// Vastrel: the main window, then the two search windows; runs until the main window closes.
#include "grep/grep.h"
#include "main/application.h"
#include "main/errorbox.h"
#include "main/frame.h"
#include "platform/desktop.h"
#include "whereis/whereis.h"

int main(int argc, char* argv[]) {
  vastrel::VastrelApplication app(argc, argv);
  vastrel::platform::InitDesktop();
  vastrel::MessageBoxShellDialogs dialogs;
  const vastrel::platform::ScopedShellDialogs shellDialogs(dialogs);

  vastrel::TFrameForm frame;
  vastrel::TWhereisForm whereis(frame);
  vastrel::TGrepForm grep(frame);
  frame.SetSearchWindows(&whereis, &grep);

  frame.show();
  return vastrel::VastrelApplication::exec();
}
