// What the fuzz bodies share: a UI service that answers without a window, a
// private scratch folder per input, the Qt application of the bodies that
// need widgets, and the refusals a reader is allowed to end with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/windowless_ui_service.h"

namespace fuzz {

// Answers every message box with its default button and every input box with
// its proposed text, cancels every file dialog, at once and without a
// window.
class AnsweringUi : public platform::WindowlessUiService {
 public:
  explicit AnsweringUi(std::string title = "FUZZ") : WindowlessUiService(std::move(title)) {}

  int message_box(const std::string& prompt, int style, const std::string& title) override;
  std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                       const std::string& default_text) override;

  // Throws std::logic_error when a handler's top showed an exception that is
  // no run-time error of ours (a fault, which the handler only reported).
  void check() const;
  // Message boxes shown so far.
  std::int64_t boxes_shown() const { return boxes_shown_; }

 protected:
  std::optional<std::string> choose_open_file(const platform::FileDialogRequest& request) override;
  std::optional<std::string> choose_save_file(const platform::FileDialogRequest& request) override;

 private:
  std::string stray_;
  std::int64_t boxes_shown_ = 0;
};

// A folder of its own for one input (made under the system's temporary
// folder with a unique name, so that two fuzzers or tests running at once
// never meet), the current directory while it lives; removed with all it
// holds afterwards, and the previous current directory is restored.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // The full path of `name` in the folder.
  std::string path(const std::string& name) const;
  // Writes `bytes` as the file `name` and returns its full path.
  std::string write(const std::string& name, std::string_view bytes) const;

 private:
  std::string folder_;
  std::string previous_;
};

// The Qt application of the bodies that build windows, made on first use
// (offscreen unless QT_QPA_PLATFORM says otherwise).
void EnsureQtApplication();
// Deletes the widgets that were deleted later, so that one input's windows
// are gone before the next input's.
void Settle();

// Runs `reader`; returns normally when it ends with one of the ways a reader
// may refuse its input: a platform::RunError, the end of the program
// (platform::ProgramEnd). Anything else goes on to the caller.
void Refusable(const std::function<void()>& reader);


}  // namespace fuzz
