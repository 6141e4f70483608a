// A thread of its own that runs one job at a time, for work that goes on
// beside the caller's own (the accuracy routine of one aim point while the
// next is read). One thread for many jobs keeps a warm core and spares a
// thread start for each.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class JobThread {
 public:
  // Throws std::system_error when no thread can be had.
  JobThread();
  // Lets a job at work end, then stops the thread.
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // Starts `job`; the one before must have been waited for.
  void start(std::function<void()> job);
  // Waits for the job to end; what it threw is thrown here.
  void wait();

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;  // set from start until the thread takes it
  bool done_ = true, stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace platform
