// The Grep window: searches a folder tree for files that contain a string.
#pragma once

#include "whereis/searchform.h"

namespace vastrel {

class TGrepForm : public TSearchForm {
  Q_OBJECT

 public:
  explicit TGrepForm(TFrameForm& frame);

  QCheckBox* CheckBox1 = nullptr;  // "大文字と小文字を区別"
  QLineEdit* Edit3 = nullptr;      // the wildcard of the files searched

 protected:
  std::unique_ptr<TSearchThread> MakeWorker() override;
  std::string HexoraParametersFor(const std::string& path) override;
  void ShowMore() override;
};

}  // namespace vastrel
