#include "platform/widgets/script_ui_service.h"

#include <algorithm>
#include <ostream>

#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/program_end.h"

namespace platform::widgets {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string box_description(const std::string& prompt, int style, const std::string& title,
                            const std::string& program_title) {
  std::string buttons;
  for (int answer : mb::button_answers(style)) buttons += (buttons.empty() ? "" : "/") + box_answer_word(answer);
  return "message box " + quoted(title.empty() ? program_title : title) + " [" + buttons + "]: " + prompt;
}

std::string dialog_description(const FileDialogRequest& request, bool open) {
  return std::string(open ? "open-file" : "save-file") + " dialog " + quoted(request.title) + " (file name " +
         quoted(request.file_name) + ", folder " + quoted(dialog_start_folder(request)) + ")";
}

}  // namespace

ScriptUiService::ScriptUiService(Script& script, std::string program_title, std::ostream& err)
    : WindowlessUiService(std::move(program_title)), script_(script), err_(err) {}

void ScriptUiService::fail(const std::string& what) {
  script_.report_mismatch(err_, what);
  throw ProgramEnd{Script::kMismatchStatus};
}

ScriptUiService::~ScriptUiService() = default;

const ScriptLine* ScriptUiService::upcoming() {
  for (;;) {
    script_.take_settings();
    const ScriptLine* line = script_.next();
    if (line && line->command == ScriptCommand::Wait && window_shown_ && window_shown_(line->target)) {
      script_.advance();
      continue;
    }
    return line;
  }
}

const ScriptLine* ScriptUiService::next_answer(const std::string& what) {
  const ScriptLine* line = upcoming();
  if (!line && person_) return nullptr;
  if (!line || !line->answers_ui()) fail("unexpected " + what);
  return line;
}

UiService* ScriptUiService::person_now() {
  script_.take_settings();
  return script_.used_up() ? person_.get() : nullptr;
}

int ScriptUiService::message_box(const std::string& prompt, int style, const std::string& title) {
  const std::string what = box_description(prompt, style, title, program_title());
  const ScriptLine* next = next_answer(what);
  if (!next) return person_->message_box(prompt, style, title);
  const ScriptLine& line = *next;
  if (line.command != ScriptCommand::Box) fail("unexpected " + what);
  const std::vector<int> answers = mb::button_answers(style);
  if (std::find(answers.begin(), answers.end(), line.answer) == answers.end())
    fail(what + " has no " + box_answer_word(line.answer) + " button (line " + std::to_string(line.number) + ")");
  if (normalized_breaks(prompt).find(line.text) == std::string::npos)
    fail(what + " does not hold the text " + quoted(line.text));
  script_.advance();
  return line.answer;
}

bool ScriptUiService::box_line_matches(const std::string& prompt) {
  const ScriptLine* line = upcoming();
  return line && line->command == ScriptCommand::Box && normalized_breaks(prompt).find(line->text) != std::string::npos;
}

void ScriptUiService::notice_box(const std::string& prompt, const std::string& title) {
  if (UiService* person = person_now()) {
    person->notice_box(prompt, title);
    return;
  }
  err_ << program_title() << ": " << prompt << "\n";
  err_.flush();
  if (box_line_matches(prompt)) message_box(prompt, mb::kOkOnly | mb::kExclamation, title);
}

std::optional<std::string> ScriptUiService::input_box(const std::string& prompt, const std::string& title,
                                                      const std::string& default_text) {
  const std::string what = "input box " + quoted(title.empty() ? program_title() : title) + ": " + prompt +
                           " (default " + quoted(default_text) + ")";
  const ScriptLine* next = next_answer(what);
  if (!next) return person_->input_box(prompt, title, default_text);
  const ScriptLine& line = *next;
  if (line.command != ScriptCommand::Input && line.command != ScriptCommand::InputCancel) fail("unexpected " + what);
  script_.advance();
  if (line.command == ScriptCommand::InputCancel) return std::nullopt;
  return line.text;
}

void ScriptUiService::beep() {
  if (person_) person_->beep();
}

void ScriptUiService::set_busy(bool busy) {
  WindowlessUiService::set_busy(busy);
  if (person_) person_->set_busy(busy);
}

void ScriptUiService::show_help(const std::string& help_file, int command, const std::string& keyword) {
  last_help_file_ = help_file;
  if (UiService* person = person_now()) person->show_help(help_file, command, keyword);
}

std::optional<std::string> ScriptUiService::choose_file(const FileDialogRequest& request, bool open) {
  const std::string what = dialog_description(request, open);
  const ScriptLine* next = next_answer(what);
  // The person's dialog: its own wrapper gives the full path, which this
  // one's takes as it is.
  if (!next) return open ? person_->open_file_dialog(request) : person_->save_file_dialog(request);
  const ScriptLine& line = *next;
  if (line.command == ScriptCommand::Cancel) {
    script_.advance();
    return std::nullopt;
  }
  if (line.command != (open ? ScriptCommand::Open : ScriptCommand::Save)) fail("unexpected " + what);

  // A dialog whose file must exist does not accept a name of no file.
  if ((request.flags & fd::kFileMustExist) != 0) {
    std::string path = line.text;
    if (path.front() != '/' && path.front() != '\\') path = dialog_start_folder(request) + "/" + path;
    bool found = false;
    try {
      found = names::file_exists(path);
    } catch (const AmbiguousName& e) {
      fail(what + " cannot accept " + quoted(line.text) + ": " + e.description());  // as the person's dialog
    }
    if (!found) fail(what + " cannot accept " + quoted(line.text) + ": there is no such file");
  }
  script_.advance();
  return line.text;
}

std::optional<std::string> ScriptUiService::choose_open_file(const FileDialogRequest& request) {
  return choose_file(request, true);
}

std::optional<std::string> ScriptUiService::choose_save_file(const FileDialogRequest& request) {
  return choose_file(request, false);
}

}  // namespace platform::widgets
