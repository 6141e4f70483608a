// Acts out the window lines of a UI script (see script.h) on the program's
// shown windows, whenever the program waits for its user: clicks arrive as
// mouse presses and releases, typing as key presses, so every handler runs
// as it would for a person. Answer lines are left to ScriptUiService, which
// shares the script's cursor.
//
// A line whose window or control is not ready waits for it up to the script's
// timeout (counted only while the program waits for its user); then the
// mismatch is written to `err` and `end_program` is called with
// Script::kMismatchStatus. Where no person can act (the offscreen platform),
// a script used up while the program waits for its user ends it the same way
// once the timeout has passed; elsewhere the person takes over.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/widgets/script.h"

class QWidget;

namespace platform::widgets {

class ScriptDriver : public QObject {
  Q_OBJECT
 public:
  ScriptDriver(Script& script, std::function<void(int exit_code)> end_program, std::ostream& err);

  // Starts acting; the lines are taken whenever the event loop runs.
  void start();
  void stop();

  // False while the action of a line already taken waits for the event loop.
  bool idle() const { return !action_pending_; }

  // Whether a script used up while the program waits counts as a mismatch
  // (no person to take over); false at start. `why` says so on the
  // standard error.
  void set_ends_when_used_up(bool ends, std::string why = kUsedUp) {
    ends_when_used_up_ = ends;
    used_up_why_ = std::move(why);
  }
  static constexpr const char* kUsedUp =
      "the script is used up and the program waits for its user, but no one can act here";

  // While the program waits for a child program it does not wait for its
  // user: the driver neither plays lines nor counts their waiting time.
  void set_resting(bool resting);

  // Whether a top-level window of that object name is shown.
  static bool window_shown(const std::string& name);

 private:
  void step();
  void fail(const std::string& what);

  Script& script_;
  std::function<void(int)> end_program_;
  std::ostream& err_;
  QTimer timer_;
  QElapsedTimer since_line_;  // how long the line at the cursor has waited
  QElapsedTimer since_tick_;
  std::size_t waiting_position_ = static_cast<std::size_t>(-1);
  bool ended_ = false;
  bool action_pending_ = false;  // a line's action is queued and has not started
  bool ends_when_used_up_ = false;
  std::string used_up_why_ = kUsedUp;
  bool resting_ = false;
};

// The control named `target` ("name" or "window.name") on the shown windows;
// only the modal window while one is shown. nullptr with `why` when there is
// none or more than one.
QObject* find_control(const std::string& target, std::string& why);

// The text an "expect" line compares.
QString control_text(QObject* control);

}  // namespace platform::widgets
