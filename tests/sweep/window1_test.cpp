// Window 1 between the chosen file and Continue: the lists, the range and
// angle choice, the layout, the definitions, and the display options.
#include <QGroupBox>
#include <QTimer>

#include "data_fixtures.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/widgets/controls.h"
#include "tests/sweep/row_alignment.h"

using platform::widgets::Visible;
using sweep_test::data_file;

namespace {

class Window1 : public sweep_test::SweepFixture {
 protected:
  void start_with(const std::vector<std::string>& names) {
    start_on(data_file("window 1", names, {std::vector<double>(names.size(), 1.0)}));
  }
  void pick(platform::widgets::ListBox* list, const QString& item) {
    for (int i = 0; i < list->ListCount(); ++i) {
      if (list->List(i) == item) list->SetListIndex(i);
    }
  }
  void mouse_click(QWidget* control) {
    QPoint point = control->rect().center();
    if (auto* c = qobject_cast<platform::widgets::CheckBox*>(control)) point = c->ClickPoint();
    if (auto* o = qobject_cast<platform::widgets::OptionButton*>(control)) point = o->ClickPoint();
    testing_qt::click(control, Qt::LeftButton, point);
  }
};

struct AngleCase {
  const char* acronym;
  bool polar;
  bool degrees;
};

class AngleChoice : public Window1, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AngleChoice, ATrailingXMeansDegrees) {
  start_with({"RANGE", "ANG", "AZX", "azx", "XAZ"});
  if (!GetParam().polar) mouse_click(w().optPolarNo);
  pick(w().lstAcroList, GetParam().acronym);
  mouse_click(w().cmdAzimuth);
  EXPECT_EQ(w().lblAzimuth->Caption(), GetParam().acronym);
  EXPECT_EQ(w().optAzDeg->Value(), GetParam().degrees);
  EXPECT_EQ(program->state.AngleDegrees, GetParam().degrees ? 1 : 0);
  EXPECT_EQ(Visible(*w().fraAzUnits), GetParam().polar);
}

INSTANTIATE_TEST_SUITE_P(Cases, AngleChoice,
                         ::testing::Values(AngleCase{"AZX", true, true}, AngleCase{"azx", true, true},
                                           AngleCase{"ANG", true, false}, AngleCase{"XAZ", true, false},
                                           AngleCase{"AZX", false, true}));

TEST_F(Window1, ThePolarChoiceFollowsTheMouse) {
  start_with({"RANG", "ANG"});
  mouse_click(w().optPolarNo);
  EXPECT_FALSE(program->state.PolarFlag);
  EXPECT_EQ(w().cmdRange->text(), "X");
  EXPECT_EQ(w().cmdAzimuth->text(), "Y");
  EXPECT_FALSE(Visible(*w().fraAzUnits));
  EXPECT_EQ(w().lblLeadCaption->Caption(), sweep::kLeadContinue);

  mouse_click(w().optPolarYes);
  EXPECT_TRUE(program->state.PolarFlag);
  EXPECT_EQ(w().cmdRange->text(), "Range");
  EXPECT_EQ(w().cmdAzimuth->text(), "Angle");
  EXPECT_TRUE(Visible(*w().fraAzUnits));
}

// A release of the right button selects no option, so the layout stays as
// the selected option says.
TEST_F(Window1, ARightClickOnAPolarOptionChangesNothing) {
  start_with({"RANG", "ANG"});
  testing_qt::click(w().optPolarNo, Qt::RightButton, w().optPolarNo->ClickPoint());
  EXPECT_TRUE(w().optPolarYes->Value());
  EXPECT_TRUE(program->state.PolarFlag);
  EXPECT_EQ(w().cmdRange->text(), "Range");
}

TEST_F(Window1, SettingPolarFromCodeRunsNoPolarChoice) {
  start_with({"RANG", "ANG"});
  w().optPolarNo->SetValue(true);
  EXPECT_TRUE(program->state.PolarFlag);
  EXPECT_EQ(w().cmdRange->text(), "Range");
}

TEST_F(Window1, DataUnitsFollowTheirOptions) {
  start_with({"RANG", "ANG"});
  mouse_click(w().optEnglish);
  EXPECT_EQ(program->state.MetricUnits, 0);
  w().optMetric->SetValue(true);  // code selects too
  EXPECT_EQ(program->state.MetricUnits, 1);
}

TEST_F(Window1, EachListKeepsItsSelectionAndTheButtonsTakeTheListOnShow) {
  start_with({"RANG", "ANG", "TIME"});
  pick(w().lstAcroList, "TIME");
  mouse_click(w().optAcroAlpha);
  EXPECT_TRUE(Visible(*w().lstAlphaAcros));
  EXPECT_FALSE(Visible(*w().lstAcroList));
  pick(w().lstAlphaAcros, "ANG");
  mouse_click(w().cmdRange);
  EXPECT_EQ(w().lblRange->Caption(), "ANG");
  mouse_click(w().optAcroSeq);
  mouse_click(w().cmdRange);
  EXPECT_EQ(w().lblRange->Caption(), "TIME");
  w().lstAcroList->SetListIndex(-1);
  mouse_click(w().cmdRange);
  EXPECT_EQ(w().lblRange->Caption(), "");  // nothing selected: nothing chosen
}

// A header name of several files but for letter case loads none of them:
// the box names them, and the working directory is current again.
TEST_F(Window1, AHeaderNameOfSeveralCaseVariantsLoadsNone) {
  start_with({"RANG", "ANG", "TIME"});
  temp.write("heads/HEAD.ASC", sweep_test::header_file({{"RANG", "Ground range"}}));
  temp.write("heads/head.asc", sweep_test::header_file({{"RANG", "Another range"}}));
  ui.answer_open(temp.path("heads/Head.asc")).answer_box(platform::mb::kOk);
  w().mnuHeader->trigger();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, platform::kAmbiguousNameTitle);
  EXPECT_NE(boxes()[0].text.find("HEAD.ASC, head.asc."), std::string::npos) << boxes()[0].text;
  EXPECT_FALSE(program->InputTrajFile().HeaderFileOpen());
  EXPECT_EQ(platform::names::current_dir(), data_dir);
}

TEST_F(Window1, DefinitionsShowOnceAHeaderFileIsLoaded) {
  start_with({"RANG", "ANG", "TIME"});
  pick(w().lstAcroList, "RANG");
  EXPECT_EQ(w().lblHeaderData->Caption(), sweep::kHeaderDataPrompt);

  const std::string head = temp.write("heads/HEAD.ASC", sweep_test::header_file({{"RANG", "Ground range"},
                                                                                 {"ANG", "Aim angle"}}));
  ui.answer_open(head);
  w().mnuHeader->trigger();
  const platform::FileDialogRequest d = dialogs().back().dialog;
  EXPECT_EQ(d.title, "Open Header.asc File");
  EXPECT_EQ(d.filter, "All Files (*.*)|*.*|ASC (*.asc)|*.asc");
  EXPECT_EQ(d.filter_index, 2);
  EXPECT_EQ(d.file_name, "Head.asc");
  EXPECT_EQ(d.flags, 4100);
  EXPECT_EQ(d.initial_dir, data_dir + "/");
  EXPECT_EQ(platform::names::current_dir(), data_dir);
  EXPECT_EQ(w().lblHeaderData->Caption(), sweep::kHeaderDataPrompt);  // nothing changes at once

  pick(w().lstAcroList, "ANG");
  EXPECT_EQ(w().lblHeaderData->Caption(), "Aim angle");
  pick(w().lstAcroList, "TIME");
  EXPECT_EQ(w().lblHeaderData->Caption(), "TIME variable definition missing.");

  // Another input file empties the definitions; the header stays "open".
  ui.answer_open(data_dir + "/IMPACT.ASC");
  w().mnuImpact->trigger();
  pick(w().lstAcroList, "RANG");
  EXPECT_EQ(w().lblHeaderData->Caption(), "No Definition for RANG");
  EXPECT_TRUE(boxes().empty());
}

class DisplayOptions : public Window1 {
 protected:
  void SetUp() override {
    start_on_ranges({1000, 1500});
    mouse_click(w().cmdContinue1);
    ASSERT_TRUE(program->state.DeterministicCase);
  }
};

struct TrajCase {
  const char* name;
  const char* file;  // written into the working directory, or empty
  const char* notice;
  int value_after;
};

class TrajCheck : public DisplayOptions, public ::testing::WithParamInterface<TrajCase> {};

TEST_P(TrajCheck, TellsWhetherTrajAscIsThere) {
  if (*GetParam().file) temp.write(std::string("data/") + GetParam().file, "1\r\n");
  mouse_click(w().chkTorFileTT);
  EXPECT_EQ(w().lblTimerMes->Caption(), GetParam().notice);
  EXPECT_TRUE(Visible(*w().pnlTimerMes));
  EXPECT_TRUE(w().tmrTimer->isActive());
  EXPECT_EQ(w().tmrTimer->interval(), 3000);
  EXPECT_EQ(w().chkTorFileTT->Value(), GetParam().value_after);
  w().tmrTimer_Timer();
  EXPECT_FALSE(Visible(*w().pnlTimerMes));
  EXPECT_FALSE(w().tmrTimer->isActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, TrajCheck,
                         ::testing::Values(TrajCase{"Present", "Traj.ASC", "Traj.ASC File Exists!", 1},
                                           TrajCase{"OtherLetterCase", "traj.asc", "Traj.ASC File Exists!", 1},
                                           TrajCase{"Missing", "", "Traj.ASC File Does Not Exists!", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayOptions, EachBoxAndDataFileNameLinesUpWithItsRow) {
  w().show();
  testing_qt::settle();
  EXPECT_EQ(sweep_test::RowsOutOfLine(w(), {{w().lblImpactPoints, w().chkTorFileImp, w().chkDataFileImp, w().lblIPDataFN},
                                            {w().lblTrajectoryTr, w().chkTorFileTT, w().chkDataFileTT, w().lblTTDFN},
                                            {w().lblRangeOver, w().chkDataFileRM, w().lblRMODFN}}),
            "");
}

TEST_F(DisplayOptions, UntickingTrajAscChecksNothing) {
  w().chkTorFileTT->SetValue(1);
  mouse_click(w().chkTorFileTT);
  EXPECT_FALSE(Visible(*w().pnlTimerMes));
}

struct DataFileCase {
  const char* name;
  const char* tag;
  const char* title;
};

class DataFileChoice : public DisplayOptions, public ::testing::WithParamInterface<DataFileCase> {
 protected:
  platform::widgets::CheckBox* box() const {
    const std::string tag = GetParam().tag;
    return tag == "Imp" ? w_->chkDataFileImp : tag == "TT" ? w_->chkDataFileTT : w_->chkDataFileRM;
  }
  platform::widgets::FieldLabel* label() const {
    const std::string tag = GetParam().tag;
    return tag == "Imp" ? w_->lblIPDataFN : tag == "TT" ? w_->lblTTDFN : w_->lblRMODFN;
  }
  void SetUp() override {
    DisplayOptions::SetUp();
    w_ = &w();
  }
  sweep::frmSweep1* w_ = nullptr;
};

TEST_P(DataFileChoice, AChosenFileIsNamedAndACancelClearsTheBox) {
  const std::string chosen = temp.write("overlays/points.asc", "x y\r\n");
  ui.answer_open(chosen);
  mouse_click(box());
  const platform::FileDialogRequest d = dialogs().back().dialog;
  EXPECT_EQ(d.title, GetParam().title);
  EXPECT_EQ(d.filter,
            "All Files (*.*)|*.*|ASC (*.asc)|*.asc|PLM (*.plm)|*.plm|DAT (*.dat)|*.dat|ASC;PLM (*.asc;*.plm)|*.asc;*.plm");
  EXPECT_EQ(d.filter_index, 5);
  EXPECT_EQ(d.file_name, "*.asc;*.plm");
  EXPECT_EQ(d.flags, 4100);
  EXPECT_EQ(d.initial_dir, data_dir + "/");
  EXPECT_EQ(label()->Caption().toStdString(), chosen);
  EXPECT_EQ(box()->Value(), 1);
  EXPECT_EQ(platform::names::current_dir(), data_dir);

  mouse_click(box());  // unticked: the name goes
  EXPECT_EQ(label()->Caption(), "");

  ui.answer_open(std::nullopt);
  mouse_click(box());
  EXPECT_EQ(box()->Value(), 0);
  EXPECT_EQ(label()->Caption(), "");

  ui.answer_open(temp.path("overlays/gone.asc"));  // cannot be opened: like a cancel
  mouse_click(box());
  EXPECT_EQ(box()->Value(), 0);
  EXPECT_EQ(label()->Caption(), "");
  EXPECT_EQ(platform::names::current_dir(), data_dir);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(files.open_count(), 0u);

  // A name of several files but for letter case: none is taken, the box
  // names them, and it counts as a cancel.
  temp.write("overlays/POINTS.ASC", "x y\r\n");
  ui.answer_open(temp.path("overlays/Points.asc")).answer_box(platform::mb::kOk);
  mouse_click(box());
  EXPECT_EQ(box()->Value(), 0);
  EXPECT_EQ(label()->Caption(), "");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, platform::kAmbiguousNameTitle);
  EXPECT_NE(boxes()[0].text.find("POINTS.ASC, points.asc."), std::string::npos) << boxes()[0].text;
  EXPECT_EQ(platform::names::current_dir(), data_dir);
}

INSTANTIATE_TEST_SUITE_P(Boxes, DataFileChoice,
                         ::testing::Values(DataFileCase{"ImpactPoints", "Imp", "Open User made Impact Points File"},
                                           DataFileCase{"TrajectoryTraces", "TT",
                                                        "Open User made Trajectory Traces File"},
                                           DataFileCase{"RangeMap", "RM", "Open Range Map File"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
