#include "tools/sweep_bench/bench_ui.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "platform/stop_signals.h"

namespace sweep_bench {

namespace {

constexpr int kBoxesShownInFull = 20;

std::string one_line(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '|');
  std::replace(text.begin(), text.end(), '\n', '|');
  return text;
}

}  // namespace

int BenchUi::message_box(const std::string& prompt, int style, const std::string& title) {
  ++boxes_;
  const std::vector<int> answers = platform::mb::button_answers(style);
  const bool yes_no = std::find(answers.begin(), answers.end(), platform::mb::kYes) != answers.end();
  const int answer = yes_no ? (answer_yes_ ? platform::mb::kYes : platform::mb::kNo) : answers.front();
  if (boxes_ <= kBoxesShownInFull) {
    std::cerr << "box [" << (title.empty() ? program_title() : title) << "] " << one_line(prompt);
    if (yes_no) std::cerr << " -> " << (answer == platform::mb::kYes ? "Yes" : "No");
    std::cerr << '\n';
  } else if (boxes_ == kBoxesShownInFull + 1) {
    std::cerr << "(further boxes are only counted)\n";
  }
  return answer;
}

std::optional<std::string> BenchUi::input_box(const std::string& prompt, const std::string& title, const std::string&) {
  std::cerr << "input [" << title << "] " << one_line(prompt) << " -> " << input_.value_or("(Cancel)") << '\n';
  return input_;
}

std::optional<int> StoppedRunStatus(bool ended) {
  if (platform::stop_signals::requested() != 0) {
    std::printf("a signal stopped the run\n");
    return platform::stop_signals::exit_status();
  }
  if (!ended) return std::nullopt;
  std::printf("the run ended the program\n");
  return 1;
}

}  // namespace sweep_bench
