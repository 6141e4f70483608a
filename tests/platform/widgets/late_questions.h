// What a program may ask after its UI script's last line, one box or dialog
// each, as the hand-over tests ask it with a display and without one. Each
// answer comes back as text: the button's word, the input, the chosen path,
// or "(cancel)".
#pragma once

#include <optional>
#include <string>

#include "platform/ui_service.h"
#include "platform/widgets/script.h"

namespace hand_over {

struct LateQuestion {
  const char* name;
  // Asks `ui`; `folder` holds IMPACT.ASC and is where the dialogs open.
  std::string (*ask)(platform::UiService& ui, const std::string& folder);
};

inline std::string answer_text(const std::optional<std::string>& answer) { return answer.value_or("(cancel)"); }

inline platform::FileDialogRequest in_folder(const std::string& folder, const std::string& file_name, int flags) {
  platform::FileDialogRequest request;
  request.initial_dir = folder;
  request.file_name = file_name;
  request.filter = "Impact Files (*.asc)|*.asc|All Files (*.*)|*.*";
  request.flags = flags;
  return request;
}

inline std::string ask_message_box(platform::UiService& ui, const std::string&) {
  return platform::widgets::box_answer_word(ui.message_box("Go on?", platform::mb::kYesNo, ""));
}

inline std::string ask_input_box(platform::UiService& ui, const std::string&) {
  return answer_text(ui.input_box("Please select simulation units.", "Units", "feet"));
}

// sweep's first dialog: the proposed name in another case than the file's.
inline std::string ask_open_dialog(platform::UiService& ui, const std::string& folder) {
  platform::FileDialogRequest request = in_folder(folder, "Impact.asc", 4100);
  request.title = "Open an Input File";
  return answer_text(ui.open_file_dialog(request));
}

inline std::string ask_save_dialog(platform::UiService& ui, const std::string& folder) {
  return answer_text(ui.save_file_dialog(in_folder(folder, "", platform::fd::kOverwritePrompt)));
}

inline const LateQuestion kMessageBox{"MessageBox", ask_message_box};
inline const LateQuestion kInputBox{"InputBox", ask_input_box};
inline const LateQuestion kOpenDialog{"OpenDialog", ask_open_dialog};
inline const LateQuestion kSaveDialog{"SaveDialog", ask_save_dialog};

}  // namespace hand_over
