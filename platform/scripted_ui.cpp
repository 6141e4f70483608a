#include "platform/scripted_ui.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string describe_box(const std::string& prompt, int style, const std::string& title) {
  return "message box " + quoted(prompt) + " (style " + std::to_string(style) + ", title " + quoted(title) + ")";
}

std::string describe_dialog(const char* kind, const FileDialogRequest& request) {
  return std::string(kind) + " dialog (title " + quoted(request.title) + ", filter " + quoted(request.filter) +
         ", file " + quoted(request.file_name) + ")";
}

template <typename T>
std::optional<T> take(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

// Records a dialog and takes its scripted answer (none when the script has
// run out); the event's text is the chosen path, empty for a cancel.
std::optional<std::optional<std::string>> record_dialog(std::vector<UiEvent>& events,
                                                        std::deque<std::optional<std::string>>& answers,
                                                        UiEvent::Kind kind, const FileDialogRequest& request) {
  events.push_back({kind, {}, request.title, request.flags, {}, request});
  std::optional<std::optional<std::string>> answer = take(answers);
  if (answer) events.back().text = answer->value_or("");
  return answer;
}

}  // namespace

ScriptedUi::ScriptedUi(std::string program_title) : WindowlessUiService(std::move(program_title)) {}

ScriptedUi& ScriptedUi::answer_box(int answer) {
  box_answers_.push_back(answer);
  return *this;
}

ScriptedUi& ScriptedUi::answer_input(std::optional<std::string> text) {
  input_answers_.push_back(std::move(text));
  return *this;
}

ScriptedUi& ScriptedUi::answer_open(std::optional<std::string> path) {
  open_answers_.push_back(std::move(path));
  return *this;
}

ScriptedUi& ScriptedUi::answer_save(std::optional<std::string> path) {
  save_answers_.push_back(std::move(path));
  return *this;
}

std::vector<UiEvent> ScriptedUi::boxes() const {
  std::vector<UiEvent> result;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(result),
               [](const UiEvent& e) { return e.kind == UiEvent::Kind::MessageBox; });
  return result;
}

bool ScriptedUi::script_used_up() const {
  return box_answers_.empty() && input_answers_.empty() && open_answers_.empty() && save_answers_.empty();
}

void ScriptedUi::clear() {
  box_answers_.clear();
  input_answers_.clear();
  open_answers_.clear();
  save_answers_.clear();
  events_.clear();
  unexpected_.clear();
}

void ScriptedUi::fail(const std::string& what) {
  unexpected_.push_back(what);
  throw UnexpectedUi{what};
}

int ScriptedUi::message_box(const std::string& prompt, int style, const std::string& title) {
  events_.push_back({UiEvent::Kind::MessageBox, prompt, title, style, {}, {}});
  const std::vector<int> answers = mb::button_answers(style);
  if (answers.size() == 1 && !strict_ok_boxes_) return mb::kOk;

  const std::optional<int> answer = take(box_answers_);
  if (!answer) fail("unexpected " + describe_box(prompt, style, title));
  if (std::find(answers.begin(), answers.end(), *answer) == answers.end())
    fail("scripted answer " + std::to_string(*answer) + " is no button of " + describe_box(prompt, style, title));
  return *answer;
}

std::optional<std::string> ScriptedUi::input_box(const std::string& prompt, const std::string& title,
                                                 const std::string& default_text) {
  events_.push_back({UiEvent::Kind::InputBox, prompt, title, 0, default_text, {}});
  std::optional<std::optional<std::string>> answer = take(input_answers_);
  if (!answer) fail("unexpected input box " + quoted(prompt) + " (title " + quoted(title) + ")");
  return *answer;
}

std::optional<std::string> ScriptedUi::choose_open_file(const FileDialogRequest& request) {
  auto answer = record_dialog(events_, open_answers_, UiEvent::Kind::OpenDialog, request);
  if (!answer) fail("unexpected " + describe_dialog("open", request));
  return *answer;
}

std::optional<std::string> ScriptedUi::choose_save_file(const FileDialogRequest& request) {
  auto answer = record_dialog(events_, save_answers_, UiEvent::Kind::SaveDialog, request);
  if (!answer) fail("unexpected " + describe_dialog("save", request));
  return *answer;
}

void ScriptedUi::beep() { events_.push_back({UiEvent::Kind::Beep, {}, {}, 0, {}, {}}); }

void ScriptedUi::show_help(const std::string& help_file, int command, const std::string& keyword) {
  events_.push_back({UiEvent::Kind::Help, help_file, {}, command, keyword, {}});
}

}  // namespace platform
