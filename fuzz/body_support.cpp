#include "fuzz/body_support.h"

#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/program_end.h"
#include "platform/run_error.h"

namespace fuzz {

namespace fs = std::filesystem;

int AnsweringUi::message_box(const std::string& prompt, int style, const std::string&) {
  ++boxes_shown_;
  // The top of a handler shows an exception that no procedure trapped this
  // way; for a run-time error of ours the number stands after "error".
  if (prompt.rfind("Run-time error:", 0) == 0) stray_ = prompt;
  const std::vector<int> answers = platform::mb::button_answers(style);
  return answers[static_cast<std::size_t>(platform::mb::default_button_index(style))];
}

std::optional<std::string> AnsweringUi::input_box(const std::string&, const std::string&,
                                                  const std::string& default_text) {
  return default_text;
}

std::optional<std::string> AnsweringUi::choose_open_file(const platform::FileDialogRequest&) {
  return std::nullopt;
}

std::optional<std::string> AnsweringUi::choose_save_file(const platform::FileDialogRequest&) {
  return std::nullopt;
}

Scratch::Scratch() {
  std::string pattern = (fs::temp_directory_path() / "sweep-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  folder_ = pattern;
  previous_ = fs::current_path().string();
  fs::current_path(folder_);
}

Scratch::~Scratch() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(folder_, ec);
}

std::string Scratch::path(const std::string& name) const { return (fs::path(folder_) / name).string(); }

std::string Scratch::write(const std::string& name, std::string_view bytes) const {
  const std::string file = path(name);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file);
  return file;
}

void EnsureQtApplication() {
  if (QCoreApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

void AnsweringUi::check() const {
  if (!stray_.empty()) throw std::logic_error("an exception reached the top of a handler: " + stray_);
}

void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void Refusable(const std::function<void()>& reader) {
  try {
    reader();
  } catch (const platform::RunError&) {
  } catch (const platform::ProgramEnd&) {
  }
}

}  // namespace fuzz
