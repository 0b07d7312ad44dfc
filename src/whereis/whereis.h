// The Whereis window: searches a folder tree for files and folders by name.
#pragma once

#include "whereis/searchform.h"

class QRadioButton;

namespace vastrel {

class TWhereisForm : public TSearchForm {
  Q_OBJECT

 public:
  explicit TWhereisForm(TFrameForm& frame);

  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;

 protected:
  std::unique_ptr<TSearchThread> MakeWorker() override;
  std::string HexoraParametersFor(const std::string& path) override;
};

}  // namespace vastrel
