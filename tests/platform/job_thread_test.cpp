// A thread that runs one job at a time beside its caller.
#include "platform/job_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(JobThread, RunsEachJobOnItsOwnThreadAndWaitSeesWhatItDid) {
  platform::JobThread thread;
  std::vector<int> done;
  std::thread::id ran_on;
  for (int i = 1; i <= 3; ++i) {
    thread.start([&, i] {
      ran_on = std::this_thread::get_id();
      done.push_back(i);
    });
    thread.wait();
  }
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
  EXPECT_NE(ran_on, std::this_thread::get_id());
}

TEST(JobThread, WhatAJobThrowsComesOutOfWaitAndTheNextJobStillRuns) {
  platform::JobThread thread;
  thread.start([] { throw std::runtime_error("routine failed"); });
  EXPECT_THROW(
      {
        try {
          thread.wait();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "routine failed");
          throw;
        }
      },
      std::runtime_error);
  bool ran = false;
  thread.start([&] { ran = true; });
  thread.wait();
  EXPECT_TRUE(ran);
}

TEST(JobThread, EndingWithAJobAtWorkLetsItEnd) {
  std::atomic<bool> ended{false};
  {
    platform::JobThread thread;
    thread.start([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ended = true;
    });
  }
  EXPECT_TRUE(ended);
}

}  // namespace
