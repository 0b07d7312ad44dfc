/*
 * Makes the application object: any exception that escapes event delivery is shown in an error box
 * over the active window, and the event is reported as not handled.
 */
#include "main/application.h"

#include <exception>

#include "main/errorbox.h"

namespace vastrel {

VastrelApplication::VastrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Vastrel"));
}

bool VastrelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowErrorBox(activeWindow(), e);
  } catch (...) {
    ShowErrorBox(activeWindow(), QStringLiteral("Unknown error"));
  }
  return false;
}

}  // namespace vastrel
