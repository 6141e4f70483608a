// frmSweep: the File menu's commands that open and save files (log,
// statistics, header and drawing-data files), Help, About and Continue.
#include <QAction>

#include "contour/contour_log.h"
#include "contour/contour_program.h"
#include "contour/contour_run.h"
#include "contour/frm_sweep.h"
#include "contour/graph_surface.h"
#include "contour/number_text.h"
#include "contour/plot_limits.h"
#include "contour/trace_file.h"
#include "datafiles/torva_traj_file.h"
#include "drawing_programs/working_directory.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/widgets/list_box_text_list.h"

namespace contour {

namespace mb = platform::mb;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// The dialog's folder made the working directory, stored for the next run.
void take_working_directory(ContourProgram& program) {
  program.state.WorkingDirectory = platform::names::with_separator(platform::names::current_dir());
  drawing_programs::SaveWorkingDirectory(program.rt(), program.settings, kContourKey, program.state.WorkingDirectory);
}

// A file dialog in the working directory that makes the chosen file's folder
// the current directory.
platform::FileDialogRequest dialog_request(const std::string& title, const std::string& filter, int filter_index,
                                           const std::string& file_name, const std::string& folder, int flags) {
  platform::FileDialogRequest request;
  request.title = title;
  request.filter = filter;
  request.filter_index = filter_index;
  request.file_name = file_name;
  request.initial_dir = folder;
  request.flags = flags;
  request.change_directory = true;
  return request;
}

constexpr int kMustExist = platform::fd::kFileMustExist | platform::fd::kHideReadOnly;

// An open dialog that, when it fails for another reason than Cancel, is
// tried once more in the current directory.
std::optional<std::string> open_with_retry(platform::UiService& ui, platform::FileDialogRequest request) {
  try {
    return ui.open_file_dialog(request);
  } catch (const platform::RunError&) {
    request.initial_dir.clear();
    return ui.open_file_dialog(request);
  }
}
}  // namespace

// --- CONTOUR.LOG --------------------------------------------------------------------

void frmSweep::mnuLog_Click() {
  program_.files.close(kLogFileNumber);
  EnableFileMenus();
  try {
    drawing_programs::LoadWorkingDirectory(program_.rt(), program_.settings, kContourKey, st().WorkingDirectory);
    const auto request = dialog_request("Open Contour Log File", "All Files (*.*)|*.*|Log Files (*.log)|*.log", 2,
                                        "contour.log", st().WorkingDirectory, kMustExist);
    const auto chosen = program_.ui.open_file_dialog(request);
    if (!chosen) {
      DisableFileMenus();
      return;
    }
    EnableSweepControls();
    take_working_directory(program_);
    program_.files.open(kLogFileNumber, *chosen, platform::OpenMode::Input);
    program_.ui.set_busy(true);
    LogRecall recall;
    try {
      recall = Recall(program_.files.get(kLogFileNumber), st(), program_.InputTrajFile(), program_.ui);
    } catch (...) {
      program_.files.close(kLogFileNumber);
      throw;
    }
    program_.files.close(kLogFileNumber);
    if (recall.radians) {
      FraUnits->setVisible(true);
      (*recall.radians ? OptRads : OptDegs)->SetValue(true);
    }
    if (!recall.accepted) {
      program_.ui.message_box("ILOGFLG", mb::kExclamation, "Contour - mnuLog");
      program_.ui.set_busy(false);
      return;
    }
    ApplyLog(program_, *chosen, false);
  } catch (const platform::RunError& e) {
    program_.ui.set_busy(false);
    program_.ui.message_box(generated_error_text(e.number(), "Contour", e.description()), mb::kExclamation,
                            "Contour - Log");
  }
}

void frmSweep::write_log(const std::string& path) {
  program_.files.close(kLogFileNumber);
  program_.files.open(kLogFileNumber, path, platform::OpenMode::Output);
  try {
    SaveLog(program_.files.get(kLogFileNumber), st(), lblNameBox->Caption().toStdString(),
            program_.InputTrajFile().HeaderFileName(), OptRads->isChecked());
  } catch (...) {
    program_.files.abandon(kLogFileNumber);
    throw;
  }
  program_.files.close(kLogFileNumber);
}

void frmSweep::mnuSave_Click() {
  if (!ValidateSettings(st())) {
    program_.ui.beep();
    program_.ui.message_box("Error saving log file", mb::kExclamation, "Contour - Save");
    return;
  }
  try {
    const std::string target = st().SavedAs ? st().LogFileName : st().WorkingDirectory + "CONTOUR.LOG";
    if (st().InputMode == "KOLT") {
      write_log(target);
    }
    fraLog->setVisible(true);
    lblLogName->SetCaption(q(target));
  } catch (const platform::RunError&) {
    program_.ui.beep();
    program_.ui.message_box("Error saving log file", mb::kExclamation, "Contour - Save");
  }
}

void frmSweep::mnuSaveAs_Click() {
  auto refuse = [this] {
    program_.ui.beep();
    program_.ui.message_box(" File Not Saved ", mb::kExclamation, "Contour - Save As");
  };
  if (!ValidateSettings(st())) return refuse();
  try {
    program_.files.close(kLogFileNumber);
    const auto request = dialog_request("Save Contour Log File As", "Log Files (*.log)|*.log", 1, "contour.log",
                                        st().WorkingDirectory, platform::fd::kHideReadOnly);
    cmdContinue->setVisible(true);
    const auto chosen = program_.ui.save_file_dialog(request);
    if (!chosen) return refuse();
    write_log(*chosen);
    fraLog->setVisible(true);
    lblLogName->SetCaption(q(*chosen));
    st().LogFileName = *chosen;
    st().SavedAs = true;
  } catch (const platform::RunError&) {
    refuse();
  }
}

// --- the statistics file and the header file ------------------------------------------

void frmSweep::mnuTorva_Click() {
  st().InputMode = "NULL";
  EnableFileMenus();
  drawing_programs::LoadWorkingDirectory(program_.rt(), program_.settings, kContourKey, st().WorkingDirectory);
  const auto request = dialog_request(
      "Open TORVA VESK Statistical File",
      "All Files (*.*)|*.*|VESK Files (*.dat,*.asc,*.mea,*.var,*.std,*.mdv,*.rms,*.cep)|"
      "*.dat;*.asc;*.mea;*.var;*.std;*.mdv;*.rms;*.cep|Summary Files (*.sum)|*.sum|Dat Files (*.dat)|*.dat",
      2, "vesk.asc", st().WorkingDirectory, kMustExist);
  const auto chosen = open_with_retry(program_.ui, request);
  if (!chosen) {
    DisableFileMenus();
    program_.ui.set_busy(false);
    return;
  }
  EnableSweepControls();
  take_working_directory(program_);
  program_.ui.set_busy(true);
  auto& traj = program_.InputTrajFile();
  traj.OpenFile(*chosen, true);
  try {
    SetNameBox(q(*chosen));
    lblTitleBox->SetCaption(q(traj.FileTitle()));
    platform::widgets::ListBoxTextList seq(*lstAcronyms), alpha(*lstAcronyms2);
    traj.ListAcronyms_ListBox(seq);
    traj.ListAcronyms_ListBox(alpha);
    optAcroSeq->SetValue(true);
    optAcroSeq_Click();
    lstAcronyms->SetListIndex(-1);
    lstAcronyms2->SetListIndex(-1);
    txtNumbofVars->SetText(QString::number(traj.NumAcros()));
    SetDefaultSettings();
    cmdContinue->setVisible(true);
    EnableFileMenus();
    st().InputMode = "KOLT";
    program_.ui.set_busy(false);
    ShowTorvaFileFrames();
  } catch (const platform::RunError&) {
    program_.ui.message_box("error reading file", mb::kQuestion, "Contour - mnuTORVA");
    program_.ui.set_busy(false);
  }
}

void frmSweep::mnuHeader_Click() {
  const auto request = dialog_request(
      "Open Head File", "All Files (*.*)|*.*|HEAD Files (head.asc)|head.asc|Doc files (doc.asc)|doc.asc", 2,
      "HEAD.asc", st().WorkingDirectory, kMustExist);
  const auto chosen = open_with_retry(program_.ui, request);
  if (!chosen) {
    program_.ui.set_busy(false);
    return;
  }
  auto& traj = program_.InputTrajFile();
  if (chosen->find("doc.asc") != std::string::npos) traj.RecallDocumentationFile(*chosen);
  else traj.RecallHeaderFile(*chosen);
  fraHeader->setVisible(true);
  lblHeaderRec->SetCaption(q(*chosen));
  MarkLogChanged();
  program_.ui.set_busy(false);
  try {
    platform::names::set_current_dir(st().WorkingDirectory);
  } catch (const platform::RunError&) {
    // a working directory that is gone leaves the dialog's folder current
  }
}

// --- the drawing-data file ----------------------------------------------------------------

void frmSweep::mnuCont_Click() {
  program_.files.close_all();
  EnableFileMenus();
  drawing_programs::LoadWorkingDirectory(program_.rt(), program_.settings, kContourKey, st().WorkingDirectory);
  const auto request = dialog_request(
      "Open Contour Data File", "All Files (*.*)|*.*|Contour Files (*.asc)|*.asc|Dat Files (*.DAT)|*.dat", 2,
      "Contour.ASC", st().WorkingDirectory, kMustExist);
  const auto chosen = open_with_retry(program_.ui, request);
  if (!chosen) {
    DisableFileMenus();
    return;
  }
  take_working_directory(program_);
  int number = 0;
  try {
    number = program_.files.open_free(*chosen, platform::OpenMode::Input);
  } catch (const platform::RunError& e) {
    program_.ui.message_box(generated_error_text(e.number(), "Contour", e.description()), mb::kExclamation,
                            "Contour - CONTOUR File");
    return;
  }
  try {
    ShowPrkoltFrames();
    SetNameBox(q(*chosen));
    platform::File& f = program_.files.get(number);
    const std::string title = platform::read_line(f);
    lblTitleBox->SetCaption(q(title));
    if (program_.Graph) program_.Graph().SetTitle(title);
    // Source.ReadPlotLimits: XMAX, XMIN, YMAX, YMIN and four integers.
    auto& s = st();
    s.PlotXMax = platform::read_number_item(f);
    s.PlotXMin = platform::read_number_item(f);
    s.PlotYMax = platform::read_number_item(f);
    s.PlotYMin = platform::read_number_item(f);
    for (int i = 0; i < 4; ++i) platform::read_int16_item(f);
    program_.files.close(number);
    txtXmm1->SetText(q(shortest_text(s.PlotXMin)));
    txtXmm2->SetText(q(shortest_text(s.PlotXMax)));
    txtYmm1->SetText(q(shortest_text(s.PlotYMin)));
    txtYmm2->SetText(q(shortest_text(s.PlotYMax)));
    s.InputMode = "PRKOLT";
    cmdContinue->setVisible(true);
  } catch (const platform::RunError&) {
    // not a drawing-data file: the command ends without a message
  }
}

// --- Continue and its trace file -------------------------------------------------------------

void frmSweep::PrepareTraceFile() {
  auto& traj = program_.InputTrajFile();
  traj.Rewind();
  bool any_auto = false;
  for (TextBox* box : {txtxmax, txtxmin, txtymax, txtymin}) any_auto = any_auto || box->Text() == "Auto";
  if (st().LogLoaded && any_auto) AutoScale(st(), traj, DegreesSelected());
  WorkingFiles& working = program_.working_files;
  working.BeforeTraceFile();
  try {
    WriteTraceFile(program_.rt(), st(), traj, DegreesSelected());
  } catch (...) {
    working.AfterTraceFile();
    throw;
  }
  working.AfterTraceFile();
}

void frmSweep::cmdContinue_Click() { Continue(program_); }

// --- Help and About --------------------------------------------------------------------------

void frmSweep::mnuContents_Click() {
  try {
    program_.ui.show_help(program_.help_file(), platform::help::kContents);
  } catch (...) {
    // no help to show: nothing to say
  }
}

void frmSweep::mnuSearch_Click() {
  try {
    program_.ui.show_help(program_.help_file(), platform::help::kPartialKey);
  } catch (...) {
  }
}

void frmSweep::mnuAbout_Click() { program_.ShowAbout(); }

}  // namespace contour
