#include "sweep/window_commands.h"

#include "datafiles/torva_traj_file.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/ui_service.h"
#include "sweep/data_file_choice.h"
#include "sweep/sweep_program.h"

namespace sweep {

void PickDataFile(SweepProgram& program, platform::widgets::CheckBox* box, const std::string& tag,
                  const std::string& title, platform::widgets::FieldLabel* name_label) {
  if (box->Value() != 1) {
    name_label->SetCaption(QString());
    return;
  }
  std::string name;
  SelectDataFile(program, name, tag, title);
  name_label->SetCaption(QString::fromStdString(name));
}

void CheckTrajFile(platform::widgets::CheckBox* box, const std::function<void(const std::string&)>& notice) {
  if (box->Value() != 1) return;
  if (platform::names::file_exists(platform::names::cur_dir_path("Traj.ASC"))) {
    notice("Traj.ASC File Exists!");
  } else {
    notice("Traj.ASC File Does Not Exists!");
    box->SetValue(0);
  }
}

void OpenHeaderFile(SweepProgram& program, bool busy_pointer) {
  platform::FileDialogRequest request;
  request.title = "Open Header.asc File";
  request.filter = "All Files (*.*)|*.*|ASC (*.asc)|*.asc";
  request.filter_index = 2;
  request.flags = platform::fd::kHideReadOnly | platform::fd::kFileMustExist;
  request.initial_dir = program.state.WorkingDirectory;
  request.file_name = "Head.asc";
  try {
    if (const std::optional<std::string> path = program.ui.open_file_dialog(request)) {
      if (busy_pointer) program.ui.set_busy(true);
      // Only a name holding "doc.asc" in small letters is a documentation file.
      if (path->find("doc.asc") != std::string::npos) {
        program.InputTrajFile().RecallDocumentationFile(*path);
      } else {
        program.InputTrajFile().RecallHeaderFile(*path);
      }
    }
  } catch (const platform::AmbiguousName& e) {
    platform::show_ambiguous_name(program.ui, e);  // which files: none is loaded
  } catch (const std::exception&) {
    // a failing dialog or file only restores the pointer and the directory
  }
  if (busy_pointer) program.ui.set_busy(false);
  try {
    platform::names::set_current_dir(program.state.WorkingDirectory);
  } catch (const std::exception&) {
  }
}

void ShowSweepHelp(SweepProgram& program, int command) {
  try {
    const std::string file = program.help_file();
    if (platform::names::file_exists(file)) program.ui.show_help(file, command, {});
  } catch (const std::exception&) {
  }
}

}  // namespace sweep
