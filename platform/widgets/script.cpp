#include "platform/widgets/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "platform/read_all.h"
#include "platform/ui_service.h"

namespace platform::widgets {

namespace {

// What follows the command word on a line.
enum class Arguments { None, Text, Target, TargetAndText, TargetAndPoint, Answer, Seconds };

struct CommandSpec {
  ScriptCommand command;
  Arguments arguments;
};

const std::map<std::string, CommandSpec>& command_table() {
  static const std::map<std::string, CommandSpec> table = {
      {"open", {ScriptCommand::Open, Arguments::Text}},
      {"save", {ScriptCommand::Save, Arguments::Text}},
      {"cancel", {ScriptCommand::Cancel, Arguments::None}},
      {"box", {ScriptCommand::Box, Arguments::Answer}},
      {"expect-box", {ScriptCommand::Box, Arguments::Text}},
      {"input", {ScriptCommand::Input, Arguments::Text}},
      {"input-cancel", {ScriptCommand::InputCancel, Arguments::None}},
      {"wait", {ScriptCommand::Wait, Arguments::Target}},
      {"click", {ScriptCommand::Click, Arguments::Target}},
      {"click-at", {ScriptCommand::ClickAt, Arguments::TargetAndPoint}},
      {"double-click-at", {ScriptCommand::DoubleClickAt, Arguments::TargetAndPoint}},
      {"check", {ScriptCommand::Check, Arguments::Target}},
      {"uncheck", {ScriptCommand::Uncheck, Arguments::Target}},
      {"option", {ScriptCommand::Option, Arguments::Target}},
      {"select", {ScriptCommand::Select, Arguments::TargetAndText}},
      {"type", {ScriptCommand::Type, Arguments::TargetAndText}},
      {"expect", {ScriptCommand::Expect, Arguments::TargetAndText}},
      {"timeout", {ScriptCommand::Timeout, Arguments::Seconds}},
      {"exit", {ScriptCommand::Exit, Arguments::None}},
  };
  return table;
}

[[noreturn]] void bad_line(int number, const std::string& why) {
  throw ScriptError("script line " + std::to_string(number) + ": " + why);
}

// A whole word as a finite number, or nothing.
std::optional<double> number_word(const std::string& word) {
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return {};
  return value;
}

// Splits "word rest" at the first blank; the rest keeps its own blanks after
// the one that separates it.
std::pair<std::string, std::string> split_word(const std::string& s) {
  const auto blank = s.find(' ');
  if (blank == std::string::npos) return {s, {}};
  return {s.substr(0, blank), s.substr(blank + 1)};
}

// "\n" in a text to be matched stands for a line break.
std::string unescape_breaks(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

ScriptLine parse_line(int number, const std::string& source, const std::string& body) {
  auto [word, rest] = split_word(body);
  const auto found = command_table().find(word);
  if (found == command_table().end()) bad_line(number, "unknown command \"" + word + "\"");
  const CommandSpec spec = found->second;

  ScriptLine line;
  line.number = number;
  line.command = spec.command;
  line.source = source;
  const bool matched_text = spec.command == ScriptCommand::Box || spec.command == ScriptCommand::Expect;

  switch (spec.arguments) {
    case Arguments::None:
      if (!rest.empty()) bad_line(number, "\"" + word + "\" takes nothing after it");
      break;
    case Arguments::Text:
      if (spec.command != ScriptCommand::Input && rest.empty()) bad_line(number, "\"" + word + "\" needs a text");
      line.text = matched_text ? unescape_breaks(rest) : rest;
      if (spec.command == ScriptCommand::Box) line.answer = mb::kOk;  // expect-box
      break;
    case Arguments::Target:
    case Arguments::TargetAndText: {
      auto [target, text] = split_word(rest);
      if (target.empty()) bad_line(number, "\"" + word + "\" needs a window or control name");
      if (spec.arguments == Arguments::Target && !text.empty())
        bad_line(number, "\"" + word + "\" takes one name only");
      if (spec.arguments == Arguments::TargetAndText && spec.command == ScriptCommand::Select && text.empty())
        bad_line(number, "\"select\" needs the item's text after the list's name");
      line.target = target;
      line.text = matched_text ? unescape_breaks(text) : text;
      break;
    }
    case Arguments::TargetAndPoint: {
      auto [target, point] = split_word(rest);
      auto [x, y] = split_word(point);
      const std::optional<double> px = number_word(x), py = number_word(y);
      if (target.empty() || !px || !py)
        bad_line(number, "\"" + word + "\" needs a window name and the x and y of a point");
      line.target = target;
      line.x = *px;
      line.y = *py;
      break;
    }
    case Arguments::Answer: {
      auto [answer, text] = split_word(rest);
      line.answer = box_answer_from_word(answer);
      if (line.answer == 0) bad_line(number, "\"box\" needs an answer: OK, Cancel, Yes, No, Abort, Retry or Ignore");
      line.text = unescape_breaks(text);
      break;
    }
    case Arguments::Seconds: {
      const std::optional<double> seconds = number_word(rest);
      if (!seconds || !(*seconds > 0)) bad_line(number, "\"timeout\" needs a number of seconds above 0");
      line.seconds = *seconds;
      break;
    }
  }
  return line;
}

}  // namespace

Script Script::parse(const std::string& content) {
  Script script;
  std::istringstream in(content);
  std::string source;
  int number = 0;
  while (std::getline(in, source)) {
    ++number;
    if (!source.empty() && source.back() == '\r') source.pop_back();
    const auto first = source.find_first_not_of(" \t");
    if (first == std::string::npos || source[first] == '#') continue;
    script.lines_.push_back(parse_line(number, source, source.substr(first)));
  }
  return script;
}

Script Script::load(const std::string& path) {
  const std::optional<std::string> content = platform::read_all(path);
  if (!content) throw ScriptError("cannot read the script file \"" + path + "\"");
  return parse(*content);
}

Script Script::absent(const std::string& variable) {
  Script script;
  script.absent_variable_ = variable;
  return script;
}

void Script::take_settings() {
  while (const ScriptLine* line = next()) {
    if (line->command != ScriptCommand::Timeout) return;
    timeout_seconds_ = line->seconds;
    advance();
  }
}

void Script::report_mismatch(std::ostream& err, const std::string& what) {
  err << "UI script: " << what << "\n";
  if (const ScriptLine* line = next()) {
    err << "UI script: the next line is " << line->number << ": " << line->source << "\n";
  } else if (!absent_variable_.empty()) {
    err << "UI script: none was given (" << absent_variable_ << "), and no one can act here\n";
  } else {
    err << "UI script: every line had been used\n";
  }
  err.flush();
  failed_ = true;
}

int Script::finish(std::ostream& err, int exit_code) {
  take_settings();
  // An "exit" left at the end has nothing left to close: the program ended by itself.
  const bool only_exits_left = std::all_of(lines_.begin() + static_cast<std::ptrdiff_t>(next_), lines_.end(),
                                           [](const ScriptLine& line) {
                                             return line.command == ScriptCommand::Exit ||
                                                    line.command == ScriptCommand::Timeout;
                                           });
  if (only_exits_left) next_ = lines_.size();
  if (!failed_ && !used_up()) report_mismatch(err, "the program ended before the script was used up");
  return failed_ ? kMismatchStatus : exit_code;
}

namespace {

const std::pair<const char*, int> kAnswerWords[] = {
    {"OK", mb::kOk},       {"Cancel", mb::kCancel}, {"Abort", mb::kAbort}, {"Retry", mb::kRetry},
    {"Ignore", mb::kIgnore}, {"Yes", mb::kYes},       {"No", mb::kNo},
};

bool same_word(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

int box_answer_from_word(const std::string& word) {
  for (const auto& [name, answer] : kAnswerWords) {
    if (same_word(word, name)) return answer;
  }
  return 0;
}

std::string box_answer_word(int answer) {
  for (const auto& [name, value] : kAnswerWords) {
    if (value == answer) return name;
  }
  return std::to_string(answer);
}

std::string normalized_breaks(const std::string& prompt) {
  std::string out;
  for (std::size_t i = 0; i < prompt.size(); ++i) {
    if (prompt[i] == '\r') {
      out += '\n';
      if (i + 1 < prompt.size() && prompt[i + 1] == '\n') ++i;
    } else {
      out += prompt[i];
    }
  }
  return out;
}

}  // namespace platform::widgets
