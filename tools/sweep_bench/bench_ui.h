// The UI service of the benchmark driver: no windows. Message boxes go to
// standard error (the first few in full, then only counted); questions with
// Yes and No are answered as the driver's options say; input boxes get the
// driver's answer or a cancel.
#pragma once

#include <optional>
#include <string>

#include "platform/windowless_ui_service.h"

namespace sweep_bench {

class BenchUi : public platform::WindowlessUiService {
 public:
  // answer_yes: the answer to every Yes/No question; input: the answer to
  // every input box (std::nullopt cancels).
  BenchUi(bool answer_yes, std::optional<std::string> input)
      : WindowlessUiService("SWEEP"), answer_yes_(answer_yes), input_(std::move(input)) {}

  int message_box(const std::string& prompt, int style, const std::string& title) override;
  std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                       const std::string& default_text) override;

  int boxes_shown() const { return boxes_; }

 protected:
  std::optional<std::string> choose_open_file(const platform::FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> choose_save_file(const platform::FileDialogRequest&) override { return std::nullopt; }

 private:
  bool answer_yes_;
  std::optional<std::string> input_;
  int boxes_ = 0;
};

// The status of a run that did not run to its end, said on the standard
// output: a signal stopped it (128 + the signal), or it ended the program
// (`ended`: 1). Nothing for a run that ran to its end.
std::optional<int> StoppedRunStatus(bool ended);

}  // namespace sweep_bench
