// Shell dialogs with scripted answers that record what they were asked, for the shell
// operation tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/shelldialogs.h"

namespace vastrel::testing {

class ScriptedShellDialogs final : public platform::ShellDialogs {
 public:
  struct Step {
    std::string text;
    int done;
    int total;
  };

  void Error(const std::string& text) override {
    errors.push_back(text);
    log.push_back("error: " + text);
  }
  bool Confirm(const std::string& text) override {
    questions.push_back(text);
    log.push_back("confirm: " + text);
    if (confirms.empty()) return false;
    const bool yes = confirms.front();
    confirms.pop_front();
    return yes;
  }
  platform::OverwriteAnswer AskOverwrite(const std::string& text) override {
    overwriteQuestions.push_back(text);
    log.push_back("overwrite: " + text);
    if (overwrites.empty()) return platform::OverwriteAnswer::Cancel;
    const platform::OverwriteAnswer answer = overwrites.front();
    overwrites.pop_front();
    return answer;
  }
  bool Progress(const std::string& text, int done, int total) override {
    steps.push_back({text, done, total});
    log.push_back("progress: " + std::to_string(done) + "/" + std::to_string(total));
    return cancelAtStep < 0 || static_cast<int>(steps.size()) < cancelAtStep;
  }

  // The answers, in order; without one Confirm says no and AskOverwrite cancel.
  std::deque<bool> confirms;
  std::deque<platform::OverwriteAnswer> overwrites;
  // Progress answers "cancel" on this call (1 = the first); -1 never.
  int cancelAtStep = -1;

  std::vector<std::string> errors, questions, overwriteQuestions, log;
  std::vector<Step> steps;

 private:
  platform::ScopedShellDialogs scoped_{*this};
};

}  // namespace vastrel::testing
