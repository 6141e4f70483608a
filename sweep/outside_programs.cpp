#include "sweep/outside_programs.h"

#include <optional>

#include "datafiles/setup_info.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/process_runner.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "sweep/child_output.h"
#include "sweep/delete_file_if_exists.h"
#include "sweep/sweep_program.h"

namespace sweep {

LocateContext LocateContextOf(SweepProgram& program) {
  return {program.rt(), program.settings, platform::names::without_separator(program.program_directory()),
          program.state.WorkingDirectory};
}

std::string DefaultProgramPath(const std::string& program_folder, const std::string& exe_name) {
  return program_folder + "/" + exe_name + kExecutableSuffix;
}

std::string LocateProgram(const LocateContext& context, const std::string& name, const std::string& exe_name,
                          const std::string& arguments) {
  try {
    datafiles::clsSetupInfo setup(context.rt, context.settings);
    const std::string value_name = name + " Location";
    std::string path = DefaultProgramPath(context.ProgramFolder, exe_name);
    setup.GetValue(kRegistryKey, value_name, path);

    if (!platform::names::file_exists(path)) {
      const int answer = context.rt.ui.message_box(
          "Can not locate program " + name + ".  Would you like to find this program yourself?",
          platform::mb::kYesNo + platform::mb::kQuestion);
      if (answer == platform::mb::kYes) {
        platform::FileDialogRequest request;
        request.title = "Locate program";
        request.initial_dir = context.WorkingDirectory;
        request.filter = kExecutableFilter;
        request.flags = platform::fd::kHideReadOnly + platform::fd::kFileMustExist;
        request.file_name = exe_name + "*" + kExecutableSuffix;
        const std::optional<std::string> chosen = context.rt.ui.open_file_dialog(request);
        if (!chosen) return {};  // cancelled: nothing stored
        path = *chosen;
      }
    }
    setup.SetValue(kRegistryKey, value_name, path);
    return path + " " + arguments;
  } catch (const platform::AmbiguousName&) {
    throw;  // its own box names the files, none is taken for the program
  } catch (const platform::RunError&) {
    return {};
  }
}

void ExecCmd(platform::ProcessRunner& runner, const std::string& command_line) {
  if (command_line.empty()) return;
  const platform::ChildEnd end = runner.run(command_line, platform::names::current_dir());
  if (!end.started() || end.succeeded()) return;
  // The files under their own names stay: each is whole, the earlier run's
  // or one the child closed.
  const std::string program = platform::names::file_part(platform::split_command_line(command_line).executable);
  throw platform::RunError(platform::err::kInvalidCall, program + " " + end.description());
}

void ExecTool(platform::ProcessRunner& runner, const std::string& command_line, const ChildOutput& output) {
  try {
    ExecCmd(runner, command_line);
  } catch (...) {  // it failed, or a stop signal ended it
    if (output.written()) DeleteFileIfExists(output.name());  // perhaps cut: no table to take for whole
    throw;
  }
}

void EndIfEndMarker(platform::FileTable& files, const ChildOutput& marker) {
  if (!marker.written()) return;
  DeleteFileIfExists(marker.name());
  platform::end_program(files, 0);
}

}  // namespace sweep
