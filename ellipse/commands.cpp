#include "ellipse/commands.h"

#include <optional>

#include "ellipse/ellipse_context.h"
#include "ellipse/ellipse_log.h"
#include "ellipse/form_switches.h"
#include "ellipse/run_flow.h"
#include "ellipse/validate_input.h"
#include "ellipse/working_directory.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace ellipse {

namespace {

constexpr int kWarning = platform::mb::kOkOnly | platform::mb::kExclamation;

platform::FileDialogRequest open_request(EllipseContext& ctx, const std::string& title, const std::string& filter,
                                         int filter_index, const std::string& file_name) {
  platform::FileDialogRequest r;
  r.title = title;
  r.filter = filter;
  r.filter_index = filter_index;
  r.file_name = file_name;
  r.initial_dir = ctx.state.WorkingDirectory;
  r.flags = platform::fd::kHideReadOnly | platform::fd::kFileMustExist;
  r.change_directory = true;
  return r;
}

void enable_after_load(EllipseContext& ctx) {
  for (const char* c : {"mnuHeader", ctl::cmdContinue, "mnuSave", "mnuSaveAs", "mnuPrintScreen"})
    ctx.form.SetEnabled(c, true);
}

void save_failed(EllipseContext& ctx, const std::string& text, const std::string& title) {
  ctx.ui.beep();
  ctx.ui.message_box(text, kWarning, title);
}

}  // namespace

void OpenLogCommand(EllipseContext& ctx) {
  try {
    LoadWorkingDirectory(ctx);
    const std::optional<std::string> path = ctx.ui.open_file_dialog(open_request(
        ctx, "Open An Ellipse Log File", "All Files (*.*)|*.*|Log Files (*.log)|*.log", 2, "ellipse.log"));
    if (!path) return;  // a cancel ends silently
    EnableLogVis(ctx.form, true);
    WorkingDirectoryFromCurrent(ctx);
    SaveWorkingDirectory(ctx);
    if (Recall(ctx, *path)) {
      enable_after_load(ctx);
      ctx.form.StatusPanel2 = *path;
      return;
    }
    ctx.ui.message_box("ILOGFLG", kWarning, "ELLIPSE - ");
  } catch (const platform::RunError& e) {
    ReportError(ctx, e);  // what was read so far stays loaded
  }
}

void SaveLogCommand(EllipseContext& ctx) {
  try {
    if (ValidateInput(ctx)) {
      const std::string path = ctx.state.SavedAs ? ctx.state.LogFileName : ctx.state.WorkingDirectory + kLogFileName;
      WriteLogFile(ctx, path);
      ctx.form.StatusPanel2 = path;
      return;
    }
  } catch (const platform::RunError&) {
  }
  save_failed(ctx, "Error saving log file", "ELLIPSE - Save");
}

void SaveLogAsCommand(EllipseContext& ctx) {
  try {
    if (ValidateInput(ctx)) {
      platform::FileDialogRequest r;
      r.title = "Save An Ellipse Log File As";
      r.filter = "Log Files (*.log)|*.log";
      r.filter_index = 1;
      r.file_name = "*.log";
      r.initial_dir = ctx.state.WorkingDirectory;
      r.flags = platform::fd::kHideReadOnly;
      if (const std::optional<std::string> path = ctx.ui.save_file_dialog(r)) {
        ctx.state.LogFileName = *path;
        ctx.state.SavedAs = true;
        WriteLogFile(ctx, *path);
        ctx.form.StatusPanel2 = *path;
        return;
      }
    }
  } catch (const platform::RunError&) {
  }
  save_failed(ctx, " File Not Saved ", "ELLIPSE - Save As");
}

void OpenDataFileCommand(EllipseContext& ctx) {
  EllipseState& s = ctx.state;
  ElipForm& form = ctx.form;
  std::string path;
  try {
    LoadWorkingDirectory(ctx);
    const std::optional<std::string> chosen = ctx.ui.open_file_dialog(open_request(
        ctx, "Open A VESK File",
        "All Files (*.*)|*.*|VESK Files (*.dat,*.asc)|*.dat;*.asc|ASCII Files (*.asc)|*.asc|Dat Files (*.dat)|*.dat", 2,
        "vesk.asc"));
    if (!chosen) return;
    path = *chosen;
    EnableLogVis(form, true);
    WorkingDirectoryFromCurrent(ctx);
    SaveWorkingDirectory(ctx);
    datafiles::clsInputTorvaTrajFile& input = ctx.InputTrajFile();
    input.filename(path);
    input.OpenFile(path, true);  // a file it cannot read shows the reader's own box
  } catch (const platform::RunError&) {
    return;
  }
  try {
    datafiles::clsInputTorvaTrajFile& input = ctx.InputTrajFile();
    EnableDataFrames(form);
    form.SetText(ctl::lblNameBox, platform::to_upper(path));
    form.SetText(ctl::lblTitleBox, input.FileTitle());
    FormAcronymList list(form);
    input.ListAcronyms_ListBox(list);
    SetNumControls(ctx);
    for (const char* c : {"mnuHeader", ctl::cmdContinue, "mnuSave", "mnuSaveAs", "mnuICON1", "mnuPrintScreen"})
      form.SetEnabled(c, true);
    const int columns = input.NumAcros() > 7 ? 8 : 7;
    for (int i = 1; i <= columns; ++i) {
      s.AcroName[i] = input.Acronym(i);
      s.AcroPos[i] = i;
      form.SetText(kColumnBoxes[i], s.AcroName[i]);
    }
  } catch (const platform::RunError&) {
    // ends silently where it failed
  }
}

void OpenHeaderFileCommand(EllipseContext& ctx) {
  try {
    const std::optional<std::string> path = ctx.ui.open_file_dialog(open_request(
        ctx, "Open A Header File",
        "All Files (*.*)|*.*|HEAD File (head.asc)|head.asc|ASCII Files (*.asc)|*.asc|Dat Files (*.dat)|*.dat", 2,
        "head.asc"));
    if (!path) return;
    ctx.InputTrajFile().RecallHeaderFile(*path);
    ctx.form.StatusPanel1 = *path;
    ctx.form.MarkModified();
    platform::names::set_current_dir(ctx.state.WorkingDirectory);
  } catch (const platform::RunError&) {
  }
}

void SetAcronym(EllipseContext& ctx, const std::string& box, int index) {
  const std::string selected = ctx.form.SelectedAcronym();
  if (selected.empty()) {
    ctx.ui.beep();
    ctx.ui.message_box("User must select an item from the Acronym List Before pressing the button", kWarning);
    return;
  }
  SetAcroFromLogFile(ctx, box, selected, ctx.state.AcroName[index], ctx.state.AcroPos[index]);
}

void AcronymClicked(EllipseContext& ctx) {
  datafiles::clsInputTorvaTrajFile& input = ctx.InputTrajFile();
  const int pos = input.GetAcroPos(ctx.form.SelectedAcronym());
  if (pos != -1) ctx.form.StatusPanel1 = input.Definition(pos);
}

void PercentLostFocus(EllipseContext& ctx) {
  const double v = platform::leading_number(ctx.form.Text(ctl::txtEllip));
  if (v >= 1 && v <= 100) {
    ctx.state.EllipsePercent = static_cast<float>(v);
    return;
  }
  ctx.ui.beep();
  ctx.ui.message_box("Invalid Data Entry", kWarning, "Ellipse Value");
  ctx.form.SetText(ctl::txtEllip, "50");
}

void ResetCommand(EllipseContext& ctx) {
  ctx.files.close_all();
  ResetForm(ctx);
  EnableLogVis(ctx.form, false);
}

}  // namespace ellipse
