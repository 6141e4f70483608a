#include "platform/widgets/program_ui.h"

#include <QGuiApplication>
#include <cstdlib>
#include <ostream>

#include "platform/process_runner.h"
#include "platform/qt_ui_service.h"
#include "platform/widgets/script_driver.h"
#include "platform/widgets/script_ui_service.h"

namespace platform::widgets {

ProgramUi::ProgramUi(std::string program, std::ostream& err) : program_(std::move(program)), err_(err) {}

ProgramUi::~ProgramUi() = default;

std::string ProgramUi::ScriptVariable(const std::string& program) { return program + "_UI_SCRIPT"; }

bool ProgramUi::Load() {
  const char* path = std::getenv(ScriptVariable(program_).c_str());
  if (path && *path) {
    try {
      script_ = Script::load(path);
    } catch (const ScriptError& e) {
      err_ << program_ << ": " << e.what() << "\n";
      return false;
    }
    script_given_ = true;
  } else if (NoPersonCanAct()) {
    // No one can answer a box or use a window here: the program plays an
    // empty script, so that its first box, or a wait for its user, ends it
    // with a word on the standard error instead of waiting for ever.
    script_ = Script::absent(ScriptVariable(program_));
  }
  if (script_) {
    auto service = std::make_unique<ScriptUiService>(*script_, program_, err_);
    // With a display, a person takes over the boxes and dialogs where the script ends.
    if (!NoPersonCanAct()) service->set_person(std::make_unique<QtUiService>(program_));
    scripted_ui_ = service.get();
    ui_ = std::move(service);
  } else {
    ui_ = std::make_unique<QtUiService>(program_);
  }
  return true;
}

UiService& ProgramUi::ui() { return *ui_; }

bool ProgramUi::PersonHasIt() {
  if (NoPersonCanAct()) return false;
  if (!script_) return true;
  script_->take_settings();  // a timeout line left at the end is no line to play
  return script_->used_up();
}

void ProgramUi::Start(std::function<void(int exit_code)> end) {
  if (!script_) return;
  driver_ = std::make_unique<ScriptDriver>(*script_, std::move(end), err_);
  if (script_given_) {
    driver_->set_ends_when_used_up(NoPersonCanAct());
  } else {
    driver_->set_ends_when_used_up(true, "the program waits for its user");
  }
  scripted_ui_->set_window_check(&ScriptDriver::window_shown);
  driver_->start();
}

bool ProgramUi::NoPersonCanAct() {
  const QString platform = QGuiApplication::platformName();
  return platform == "offscreen" || platform == "minimal";
}

namespace {

// Rests the driver for the time of each child's run.
class DriverRestingRunner : public ProcessRunner {
 public:
  DriverRestingRunner(std::unique_ptr<ProcessRunner> runner, std::function<ScriptDriver*()> driver)
      : runner_(std::move(runner)), driver_(std::move(driver)) {}

  ChildEnd run(const std::string& command_line, const std::string& working_dir) override {
    ScriptDriver* driver = driver_();
    if (driver) driver->set_resting(true);
    struct WakeUp {
      ScriptDriver* driver;
      ~WakeUp() {
        if (driver) driver->set_resting(false);
      }
    } wake_up{driver};
    return runner_->run(command_line, working_dir);
  }

 private:
  std::unique_ptr<ProcessRunner> runner_;
  std::function<ScriptDriver*()> driver_;
};

}  // namespace

std::unique_ptr<ProcessRunner> ProgramUi::ChildRunner(std::unique_ptr<ProcessRunner> runner) {
  return std::make_unique<DriverRestingRunner>(std::move(runner), [this] { return driver_.get(); });
}

int ProgramUi::Finish(int status) {
  if (driver_) driver_->stop();
  return script_ ? script_->finish(err_, status) : status;
}

std::string WholeCommandLine(int argc, char* argv[]) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace platform::widgets
