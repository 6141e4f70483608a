// An event loop's ear for the stop signals (stop_signals.h): while the
// program waits in its event loop -- idle, or in a box or a modal wait --
// `on_signal` runs on the loop's thread once a signal has asked to stop.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class StopSignalWatch : public QObject {
 public:
  // Installs the handlers (stop_signals::install) and watches their pipe.
  explicit StopSignalWatch(std::function<void()> on_signal);
  ~StopSignalWatch() override;

 private:
  std::function<void()> on_signal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
