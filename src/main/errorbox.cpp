#include "main/errorbox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/codepage.h"

namespace vastrel {
namespace {

std::function<void(const QString&)>& Sink() {
  static std::function<void(const QString&)> sink;
  return sink;
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& message) {
  if (Sink()) {
    Sink()(message);
    return;
  }
  QMessageBox::critical(parent, QStringLiteral("Vastrel"), message);
}

void ShowErrorBox(QWidget* parent, const std::exception& error) { ShowErrorBox(parent, FromSystem(error.what())); }

void MessageBoxShellDialogs::Error(const std::string& text) {
  QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Vastrel"), FromSystem(text));
}

ScopedErrorSink::ScopedErrorSink(std::function<void(const QString&)> sink) : previous_(std::move(Sink())) {
  Sink() = std::move(sink);
}

ScopedErrorSink::~ScopedErrorSink() { Sink() = std::move(previous_); }

QString FromSystem(const std::string& text) { return QString::fromStdString(platform::ToUtf8(text)); }

std::string ToSystem(const QString& text) { return platform::FromUtf8(text.toStdString()); }

}  // namespace vastrel
