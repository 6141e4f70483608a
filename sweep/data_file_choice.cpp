#include "sweep/data_file_choice.h"

#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/ui_service.h"
#include "sweep/frm_sweep1.h"
#include "sweep/sweep_program.h"

namespace sweep {

namespace {

void back_to_working_directory(SweepProgram& program) {
  try {
    platform::names::set_current_dir(program.state.WorkingDirectory);
  } catch (const std::exception&) {
    // a working directory that is gone leaves the current one
  }
}

void clear_boxes(SweepProgram& program, const std::string& tag) {
  program.clear_window2_data_boxes(tag);
  if (!program.Sweep1Loaded()) return;
  frmSweep1& w = program.Sweep1();
  if (tag == "Imp") w.chkDataFileImp->SetValue(0);
  if (tag == "TT") w.chkDataFileTT->SetValue(0);
  if (tag == "RM") w.chkDataFileRM->SetValue(0);
}

}  // namespace

bool SelectDataFile(SweepProgram& program, std::string& file_name, const std::string& tag, const std::string& title) {
  platform::FileDialogRequest request;
  request.title = title;
  request.filter = kDataFileFilter;
  request.filter_index = 5;
  request.flags = platform::fd::kHideReadOnly | platform::fd::kFileMustExist;
  request.initial_dir = program.state.WorkingDirectory;
  request.file_name = "*.asc;*.plm";
  try {
    if (std::optional<std::string> path = program.ui.open_file_dialog(request)) {
      const int number = program.files.open_free(*path, platform::OpenMode::Input);
      program.files.close(number);
      file_name = *path;
      back_to_working_directory(program);
      return true;
    }
  } catch (const platform::AmbiguousName& e) {
    platform::show_ambiguous_name(program.ui, e);  // which files; then as a cancel
  } catch (const std::exception&) {
    // a file that cannot be read counts as a cancel
  }
  clear_boxes(program, tag);
  back_to_working_directory(program);
  return false;
}

}  // namespace sweep
