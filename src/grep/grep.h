// The Grep window: search by content.
#pragma once

#include <QWidget>

namespace vastrel {

class TGrepForm : public QWidget {
  Q_OBJECT

 public:
  explicit TGrepForm(QWidget* parent = nullptr);
};

}  // namespace vastrel
