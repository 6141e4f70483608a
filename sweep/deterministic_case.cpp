#include "sweep/deterministic_case.h"

#include <QAction>
#include <algorithm>
#include <QGroupBox>

#include "datafiles/torva_traj_file.h"
#include "platform/ui_service.h"
#include "sweep/frm_sweep1.h"
#include "sweep/sweep_program.h"
#include "sweep/window2_handoff.h"

namespace sweep {

namespace {

void lock_for_deterministic_run(SweepProgram& program, frmSweep1& w) {
  program.state.DeterministicCase = true;
  w.fraDisplayOpts->show();
  w.cmdContinue1->hide();
  w.cmdContinue2->setEnabled(true);
  w.cmdContinue2->show();
  for (QWidget* locked : std::initializer_list<QWidget*>{
           w.fraRangeAngle2, w.cmdRange, w.cmdAzimuth, w.fraAzUnits, w.optAzRad, w.optAzDeg, w.fraPolar,
           w.optPolarYes, w.optPolarNo, w.fraUnits, w.optMetric, w.optEnglish, w.fraAlAcroList, w.lstAcroList,
           w.lstAlphaAcros, w.optAcroAlpha, w.optAcroSeq}) {
    locked->setEnabled(false);
  }
  w.lblLeadCaption->SetCaption(kLeadDeterministic);
  w.setWindowTitle("  DETERMINISTIC");
  w.mnuImpact->setEnabled(false);
  program.restore_window1_settings();
  program.ui.set_busy(false);
}

void hand_over_to_window2(SweepProgram& program, frmSweep1& w) {
  Window2Handoff handoff;
  handoff.InputFileName = text_of(w.lblInputFileName->Caption());
  handoff.InputFileTitle = text_of(w.lblInputFileTitle->Caption());
  handoff.NumbofVars = text_of(w.lblNumbofVars->Caption());

  // Window 2 takes the items of both lists. Selecting each in turn, every
  // selection showing its definition here, would leave the last items
  // selected and the last definition shown, and only that end is ever seen:
  // the lists go there at once (through no selection, so that the last two
  // show as they would at the end of the walk), and a wide file's thousands
  // of items cost no search and no label each.
  const int count = std::min({static_cast<int>(program.InputTrajFile().NumAcros()), w.lstAlphaAcros->ListCount(),
                              w.lstAcroList->ListCount()});
  for (int i = 0; i < count; ++i) {
    handoff.AlphaAcros.push_back(text_of(w.lstAlphaAcros->List(i)));
    handoff.SeqAcros.push_back(text_of(w.lstAcroList->List(i)));
  }
  if (count > 1) {
    w.lstAlphaAcros->SetListIndex(-1);
    w.lstAcroList->SetListIndex(-1);
  }
  if (count > 0) {
    w.lstAlphaAcros->SetListIndex(count - 1);
    w.lstAcroList->SetListIndex(count - 1);
  }
  handoff.Sequential = w.optAcroSeq->Value();
  handoff.HeaderData = text_of(w.lblHeaderData->Caption());

  w.hide();
  program.state.DeterministicCase = false;
  program.ui.set_busy(false);
  program.show_window2(handoff);  // returns when window 2 is closed
}

}  // namespace

bool is_deterministic(float first_range, float second_range) { return first_range != second_range; }

void CheckDeterministicCase(SweepProgram& program) {
  frmSweep1& w = program.Sweep1();
  datafiles::clsInputTorvaTrajFile& input = program.InputTrajFile();
  const int position = input.GetAcroPos(text_of(w.lblRange->Caption()));

  input.ReadNextRecord();
  const auto first = static_cast<float>(input.value(position));
  input.ReadNextRecord();
  const auto second = static_cast<float>(input.value(position));

  if (is_deterministic(first, second)) {
    lock_for_deterministic_run(program, w);
  } else {
    hand_over_to_window2(program, w);
  }
  // Window 2's Exit may have released the reader; a new one closes nothing.
  program.InputTrajFile().CloseFile();
}

}  // namespace sweep
