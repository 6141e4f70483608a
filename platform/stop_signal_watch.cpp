#include "platform/stop_signal_watch.h"

#include <unistd.h>

#include <QSocketNotifier>
#include <utility>

#include "platform/stop_signals.h"

namespace platform {

StopSignalWatch::StopSignalWatch(std::function<void()> on_signal) : on_signal_(std::move(on_signal)) {
  stop_signals::install();
  const int fd = stop_signals::wake_fd();
  if (fd < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this, fd] {
    char drained[64];
    while (read(fd, drained, sizeof drained) > 0) {
    }
    if (stop_signals::requested() != 0 && on_signal_) on_signal_();
  });
}

StopSignalWatch::~StopSignalWatch() = default;

}  // namespace platform
