// What every UI service without windows shares (the scripted ones, the
// benchmark driver's, the fuzz bodies'): the program's title, a busy
// pointer that is only a flag, and a beep and help that show nothing.
#pragma once

#include <string>
#include <utility>

#include "platform/ui_service.h"

namespace platform {

class WindowlessUiService : public UiService {
 public:
  explicit WindowlessUiService(std::string program_title) : title_(std::move(program_title)) {}

  std::string program_title() const override { return title_; }
  void beep() override {}
  void set_busy(bool busy) override { busy_ = busy; }
  bool busy() const override { return busy_; }
  void show_help(const std::string&, int, const std::string&) override {}

 private:
  std::string title_;
  bool busy_ = false;
};

}  // namespace platform
