// The application object: an exception that leaves an event handler is shown in an error
// box and the program goes on. Signal handlers are wrapped with Guarded instead.
#pragma once

#include <QApplication>

namespace vastrel {

class VastrelApplication : public QApplication {
 public:
  VastrelApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vastrel
