// Where a pass shows its progress: the please-wait panel of sweep's settings
// window and the aim-point counter panels. Windows implement it; tests record.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The most digits an aim point's number in a counter has: a run refuses
// 32767 aim points and more.
inline constexpr int kMostCountDigits = 5;

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // `pnlPleaseWait`/`lblPleaseWait` of the settings window: caption and visibility.
  virtual void SetPleaseWait(const std::string& caption, bool visible) = 0;
  // `pnlCount`/`lblCount` of window 2: the aim-point counter.
  virtual void SetCount(const std::string& caption, bool visible) = 0;
  // `pnlCount`/`lblCount` of the settings window (delivery-accuracy pass).
  virtual void SetSettingsCount(const std::string& caption, bool visible) = 0;
};

// Remembers what a pass showed last and every caption it wrote.
class RecordingProgress : public ProgressSink {
 public:
  struct Panel {
    std::string caption;
    bool visible = false;
    std::vector<std::string> history;
  };
  void SetPleaseWait(const std::string& caption, bool visible) override { set(please_wait, caption, visible); }
  void SetCount(const std::string& caption, bool visible) override { set(count, caption, visible); }
  void SetSettingsCount(const std::string& caption, bool visible) override {
    set(settings_count, caption, visible);
  }
  Panel please_wait, count, settings_count;

 private:
  static void set(Panel& p, const std::string& caption, bool visible) {
    p.caption = caption;
    p.visible = visible;
    p.history.push_back(caption);
  }
};

}  // namespace platform
