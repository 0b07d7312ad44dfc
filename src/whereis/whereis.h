// The Whereis window: search by name.
#pragma once

#include <QWidget>

namespace vastrel {

class TWhereisForm : public QWidget {
  Q_OBJECT

 public:
  explicit TWhereisForm(QWidget* parent = nullptr);
};

}  // namespace vastrel
