#include "sweep/input_file.h"

#include <QGroupBox>

#include "datafiles/torva_traj_file.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/ui_service.h"
#include "platform/widgets/list_box_text_list.h"
#include "statistics/vesk_main_window.h"
#include "sweep/frm_sweep1.h"
#include "sweep/sweep_program.h"
#include "sweep/working_directory.h"

namespace sweep {

namespace {

// The reader showed its box: the window says the file was not read and why,
// and leads to the File menu. A run needs a file that was read, so there is
// nothing to choose and nothing to continue with.
void show_unread_file(frmSweep1& w, const datafiles::clsInputTorvaTrajFile::RefusedRecord& unread) {
  for (QWidget* shown : std::initializer_list<QWidget*>{w.fraInputInfo, w.fraAlAcroList, w.fraNumbofVars,
                                                        w.fraHeaderData}) {
    shown->show();
  }
  for (QWidget* hidden : std::initializer_list<QWidget*>{w.fraRangeAngle2, w.fraPolar, w.fraAzUnits, w.fraUnits,
                                                         w.cmdContinue1}) {
    hidden->hide();
  }
  w.lblLeadCaption->SetCaption(qtext(kLeadFileNotRead + ("Error # " + std::to_string(unread.number) + " ") +
                                     unread.description + ".\n" + kLeadChooseAnotherFile));
}

}  // namespace

void OpenInputFile(SweepProgram& program) {
  frmSweep1& w = program.Sweep1();
  w.lblRange->SetCaption(QString());
  w.lblAzimuth->SetCaption(QString());
  w.fraAzUnits->hide();

  platform::FileDialogRequest request;
  request.title = "Open an Input File";
  request.filter = "All Files (*.*)|*.*|TORVA (*.ASC)|*.ASC";
  request.filter_index = 2;
  request.flags = platform::fd::kHideReadOnly | platform::fd::kFileMustExist;
  request.initial_dir = program.state.WorkingDirectory;
  request.file_name = "Impact.asc";
  request.change_directory = true;  // the chosen file's folder becomes the working directory

  try {
    const std::optional<std::string> path = program.ui.open_file_dialog(request);
    if (!path) return;

    w.lblInputFileName->SetCaption(qtext(*path));
    program.VESKMain().lblSWEEPFilename.Caption = *path;
    program.state.WorkingDirectory = platform::names::with_separator(platform::names::current_dir());
    SaveWorkingDirectory(program);
    OpenTrajectoryFile(program, *path);
    const datafiles::clsInputTorvaTrajFile::RefusedRecord& unread = program.InputTrajFile().OpenFault();
    if (unread.number != 0) return show_unread_file(w, unread);
    PresetRangeAngleAcronyms(program);
    for (QWidget* shown : std::initializer_list<QWidget*>{w.fraInputInfo, w.fraAlAcroList, w.fraRangeAngle2,
                                                          w.fraPolar, w.fraUnits, w.fraNumbofVars, w.fraHeaderData,
                                                          w.cmdContinue1}) {
      shown->show();
    }
  } catch (const platform::AmbiguousName& e) {
    platform::show_ambiguous_name(program.ui, e);  // which files: no file is opened for the name
  } catch (const std::exception&) {
    // a failure ends the routine without a message
  }
}

void OpenTrajectoryFile(SweepProgram& program, const std::string& file_name) {
  frmSweep1& w = program.Sweep1();
  datafiles::clsInputTorvaTrajFile& input = program.InputTrajFile();
  input.CloseFile();
  input.NumAcros(0);
  input.FileTitle(std::string());
  input.OpenFile(file_name, true);

  w.lstAcroList->Clear();
  w.lstAlphaAcros->Clear();
  w.lstAcroList->show();
  w.lstAlphaAcros->hide();
  w.lblInputFileTitle->SetCaption(qtext(input.FileTitle()));
  w.lblNumbofVars->SetCaption(QString::number(input.NumAcros()));
  w.optAcroSeq->SetValue(true);

  platform::widgets::ListBoxTextList in_file_order(*w.lstAcroList);
  platform::widgets::ListBoxTextList sorted(*w.lstAlphaAcros);
  input.ListAcronyms_ListBox(in_file_order);
  input.ListAcronyms_ListBox(sorted);
}

void PresetRangeAngleAcronyms(SweepProgram& program) {
  frmSweep1& w = program.Sweep1();
  datafiles::clsInputTorvaTrajFile& input = program.InputTrajFile();
  if (input.GetAcroPos(std::string("RANG")) > 0) w.lblRange->SetCaption("RANG");
  if (input.GetAcroPos(std::string("ANG")) > 0) {
    w.lblAzimuth->SetCaption("ANG");
    // The polar layout with all it implies, also after an earlier "No".
    w.optPolarYes->SetValue(true);
    w.cmdRange->setText("Range");
    w.cmdAzimuth->setText("Angle");
    program.state.PolarFlag = true;
    w.fraAzUnits->show();
    w.optAzRad->SetValue(true);
    w.lblLeadCaption->SetCaption(kLeadPresetFound);
  }
  if (w.lblRange->Caption().isEmpty() || w.lblAzimuth->Caption().isEmpty()) {
    w.lblRange->SetCaption(QString());
    w.lblAzimuth->SetCaption(QString());
    w.fraAzUnits->hide();
    w.lblLeadCaption->SetCaption(kLeadChooseVariables);
  }
}

}  // namespace sweep
