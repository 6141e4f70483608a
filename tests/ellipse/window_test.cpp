// The window frmElip: its states, the checks of its boxes with their exact
// messages, the modified mark, Reset, printing, help, About, and the ways the
// program ends (Exit makes SWEEP.END, the frame does not).
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QTimer>
#include <filesystem>

#include "drawing_programs/end_marker.h"
#include "drawing_programs/frm_about.h"
#include "ellipse/ellipse_program.h"
#include "ellipse/form_switches.h"
#include "ellipse/frm_elip.h"
#include "platform/file_names.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "tests/ellipse/ellipse_fixture.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/qt_test_app.h"

namespace {

using ellipse_test::VeskRow;

class RecordingPrinter : public ellipse::WindowPrinter {
 public:
  explicit RecordingPrinter(bool works) : works_(works) {}
  platform::PrintOutcome PrintWindow(QWidget& window) override {
    printed.push_back(window.objectName().toStdString());
    return works_ ? platform::PrintOutcome::Printed : platform::PrintOutcome::Failed;
  }
  std::vector<std::string> printed;

 private:
  bool works_;
};

class Window : public ellipse_test::EllipseFixture {
 protected:
  Window() {
    testing_qt::app();
    std::filesystem::create_directories(temp.path() / "program");
  }
  ~Window() override {
    program.reset();
    testing_qt::settle();
  }

  void start(const std::string& command_line = {}, bool printer_works = false) {
    auto printer_ptr = std::make_unique<RecordingPrinter>(printer_works);
    printer = printer_ptr.get();
    program = std::make_unique<ellipse::EllipseProgram>(ui, files, settings, path("program"), std::move(printer_ptr));
    program->ctx.version_major = 4;
    program->ctx.version_minor = 1;
    program->ctx.state.WorkingDirectory.clear();
    program->run_handler([&] { ellipse::Main(*program, command_line); });
  }
  // Started, then a data file opened through "VESK File...".
  void start_on_vesk(bool with_count = true) {
    const std::string vesk = write("vesk.asc", ellipse_test::vesk_text({{1000, 0, 10, 100, -5, 50, 0, 20}}, with_count));
    start();
    ui.answer_open(vesk);
    w().mnuEllip->trigger();
  }
  ellipse::frmElip& w() { return program->Elip(); }
  void type(platform::widgets::TextBox* box, const QString& text) {
    box->setText(text);
    emit box->LostFocus();
  }

  std::unique_ptr<ellipse::EllipseProgram> program;
  RecordingPrinter* printer = nullptr;
};

TEST_F(Window, StartsWithItsCaptionAndWithoutALogWaitsWithItsInputsOff) {
  start();
  EXPECT_EQ(w().windowTitle(), "ELLIPSE Version: 4.1");
  EXPECT_FALSE(w().fraFile->isEnabled());
  EXPECT_FALSE(w().txtRange->isEnabled());
  EXPECT_FALSE(w().cmdContinue->isEnabled());
  EXPECT_FALSE(w().mnuSave->isEnabled());
  EXPECT_TRUE(w().mnuEllip->isEnabled());
  EXPECT_FALSE(w().mnuICON2->isVisible());
  EXPECT_FALSE(w().mnuPrintSetup->isVisible());
  EXPECT_EQ(w().txtRange->objectName(), "txtRange");
  EXPECT_TRUE(ui.events().empty());
}

TEST_F(Window, TheDataFileFillsTheColumnsInVeskOrder) {
  start_on_vesk();
  EXPECT_EQ(w().lblNameBox->text().toStdString(), platform::to_upper(path("vesk.asc")));
  EXPECT_EQ(w().lblTitleBox->text(), "VESK test");
  EXPECT_EQ(w().txtRange->text(), "RANG");
  EXPECT_EQ(w().txtRho->text(), "RHOXY");
  EXPECT_EQ(w().txtNum->text(), "NPTS");
  EXPECT_TRUE(w().cmdNum->isEnabled());
  EXPECT_EQ(w().lstAcronyms->ListCount(), 8);
  EXPECT_FALSE(w().fraIcon1->isEnabled());
  EXPECT_TRUE(w().mnuICON1->isEnabled());
  EXPECT_EQ(program->ctx.state.AcroPos[8], 8);
  const auto& request = ui.events()[0].dialog;
  EXPECT_EQ(request.title, "Open A VESK File");
  EXPECT_EQ(request.filter_index, 2);
  EXPECT_EQ(request.file_name, "vesk.asc");
}

TEST_F(Window, SevenColumnsLeaveTheCountBoxAndDisableItsButton) {
  start_on_vesk(false);
  EXPECT_EQ(w().txtRho->text(), "RHOXY");
  EXPECT_EQ(w().txtNum->text(), "Required");
  EXPECT_TRUE(w().txtNum->isEnabled());
  EXPECT_FALSE(w().cmdNum->isEnabled());
}

TEST_F(Window, ACancelledDataFileDialogChangesNothing) {
  start();
  ui.answer_open(std::nullopt);
  w().mnuEllip->trigger();
  EXPECT_FALSE(w().fraFile->isEnabled());
  EXPECT_EQ(w().txtRange->text(), "Required");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Window, AColumnButtonWithNothingSelectedWarns) {
  start_on_vesk();
  testing_qt::click(w().cmdXMean);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "User must select an item from the Acronym List Before pressing the button");
  EXPECT_EQ(boxes()[0].title, "");
  EXPECT_EQ(w().txtXMean->text(), "XTRM");
}

TEST_F(Window, AColumnButtonTakesTheSelectedAcronym) {
  start_on_vesk();
  w().lstAcronyms->SetListIndex(6);
  testing_qt::click(w().cmdRange);
  EXPECT_EQ(w().txtRange->text(), "RHOXY");
  EXPECT_EQ(program->ctx.state.AcroPos[1], 7);
}

struct PercentCase {
  const char* name;
  const char* typed;
  const char* shown;  // afterwards
  bool refused;
};
const PercentCase kPercents[] = {
    {"One", "1", "1", false},         {"Hundred", "100", "100", false}, {"Zero", "0", "50", true},
    {"AboveHundred", "100.5", "50", true}, {"Empty", "", "50", true},  {"NoNumber", "abc", "50", true},
    {"LeadingNumber", "75abc", "75abc", false},
};

class Percent : public Window, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(Percent, LeavingTheBoxChecksIt) {
  start_on_vesk();
  type(w().txtEllip, GetParam().typed);
  EXPECT_EQ(w().txtEllip->text(), GetParam().shown);
  if (GetParam().refused) {
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Invalid Data Entry");
    EXPECT_EQ(boxes()[0].title, "Ellipse Value");
  } else {
    EXPECT_TRUE(boxes().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Percent, ::testing::ValuesIn(kPercents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Window, TheFirstEditMarksTheLogModifiedOnce) {
  const std::string vesk = write("VESK.ASC", ellipse_test::vesk_text({{1000, 0, 10, 100, -5, 50, 0, 20}}));
  const std::string log = write("my.log", "\"ELLIPSE2\"\r\n\"" + vesk +
                                              "\"\r\n\"\"\r\n\"RANG\"\r\n\"ANG\"\r\n\"XTRM\"\r\n\"XTRS\"\r\n\"YTRM\"\r\n"
                                              "\"YTRS\"\r\n\"RHOXY\"\r\n\"NPTS\"\r\n\"50\"\r\n\"DAP=0\"\r\n\"IMPACT=0\"\r\n"
                                              "\"TRAJECTORY=0\"\r\n");
  start(log);
  EXPECT_EQ(w().StatusPanel2->text().toStdString(), log);
  type(w().txtEllip, "60");
  type(w().txticmag1, "2");
  EXPECT_EQ(w().StatusPanel2->text().toStdString(), log + "   *");
}

TEST_F(Window, ResetEmptiesTheWindow) {
  start_on_vesk();
  w().mnuReSet->trigger();
  for (auto* box : {w().txtRange, w().txtAngle, w().txtRho}) EXPECT_EQ(box->text(), "Required");
  EXPECT_EQ(w().txtNum->text(), "NPTS");
  EXPECT_EQ(w().cboIcon2->currentText(), "Required");
  EXPECT_EQ(w().txtIcSig1->text(), "Y");
  EXPECT_EQ(w().txticAng1->text(), "N");
  EXPECT_EQ(w().txtcen3->text(), "Mean");
  EXPECT_EQ(w().lblNameBox->text(), "");
  EXPECT_EQ(w().lstAcronyms->ListCount(), 0);
  EXPECT_FALSE(w().cmdContinue->isEnabled());
  EXPECT_FALSE(w().fraInput->isEnabled());
  EXPECT_TRUE(w().mnuHeader->isEnabled());
  EXPECT_FALSE(w().mnuSave->isEnabled());
  EXPECT_EQ(files.open_count(), 0u);
}

TEST_F(Window, ATogglePressedTwiceReturnsToItsFirstState) {
  start_on_vesk();
  ellipse::SetIconEnabled(program->ctx.form, 1, true);  // as an icon file does, with its defaults
  program->ctx.state.IconFlags[1] = {0, 1, 0, 1};
  w().Refresh();
  testing_qt::click(w().txtcen1);
  EXPECT_EQ(w().txtcen1->text(), "Aimpoint");
  EXPECT_EQ(program->ctx.state.IconFlags[1][3], 0);
  testing_qt::click(w().txtcen1);
  EXPECT_EQ(w().txtcen1->text(), "Mean");
  testing_qt::click(w().txticAng1, Qt::RightButton);
  EXPECT_EQ(w().txticAng1->text(), "Y");
}

TEST_F(Window, ContinueWritesTheDrawingAndEndsWithoutSweepEnd) {
  start_on_vesk();
  ui.answer_input("feet");
  testing_qt::click(w().cmdContinue);
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_FALSE(program->ElipLoaded());
  EXPECT_TRUE(platform::names::file_exists(path("ELLIPSE.plm")));
  EXPECT_FALSE(platform::names::exists(path("ELLIPSE.tmp")));
  EXPECT_FALSE(platform::names::exists(path("SWEEP.END")));
}

TEST_F(Window, ExitLeavesAnEmptySweepEnd) {
  start_on_vesk();
  w().mnuExit->trigger();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(platform::names::file_exists(path("SWEEP.END")));
  EXPECT_EQ(ellipse_test::read_bytes(path("SWEEP.END")), "");
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(files.open_count(), 0u);
}

// A SWEEP.END already there (an earlier Exit's, or a person's file) is
// never emptied: Exit says so and ends all the same.
TEST_F(Window, ExitRunAloneLeavesASweepEndThatIsThereAsItIs) {
  start_on_vesk();
  write("SWEEP.END", "old");
  w().mnuExit->trigger();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_EQ(ellipse_test::read_bytes(path("SWEEP.END")), "old");
  EXPECT_TRUE(boxes().empty());
}

// Started by sweep, ellipse leaves its marker where sweep said, and none in
// its current directory.
TEST_F(Window, ExitLeavesTheMarkerWhereSweepSaid) {
  start_on_vesk();
  const std::string marker = path("run/SWEEP.END");
  std::filesystem::create_directory(path("run"));
  qputenv(drawing_programs::kEndMarkerVariable, QByteArray::fromStdString(marker));
  w().mnuExit->trigger();
  qunsetenv(drawing_programs::kEndMarkerVariable);
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(ellipse_test::read_bytes(marker), "");
  EXPECT_FALSE(platform::names::exists(path("SWEEP.END")));
}

TEST_F(Window, ClosingByTheFrameEndsWithoutSweepEnd) {
  start();
  w().close();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_FALSE(platform::names::exists(path("SWEEP.END")));
}

TEST_F(Window, AnErrorNoCommandTrappedEndsTheProgramWithStatusOne) {
  start();
  program->run_handler([] { throw platform::RunError(platform::err::kDeviceIo); });
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
}

TEST_F(Window, PrintScreenPrintsTheWindowOrSaysItCannot) {
  start_on_vesk();
  w().mnuPrintScreen->trigger();
  EXPECT_EQ(printer->printed, std::vector<std::string>{"frmElip"});
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "the form can't be printed");
  EXPECT_EQ(boxes()[0].title, "Print Screen");
  EXPECT_EQ(w().mnuPrintScreen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

// Fault guarded: without a printer Print Screen could only say the window
// cannot be printed; it now writes the window's picture to a PDF file.
TEST_F(Window, WithoutAPrinterPrintScreenWritesTheWindowToTheChosenPdf) {
  const std::string vesk = write("vesk.asc", ellipse_test::vesk_text({{1000, 0, 10, 100, -5, 50, 0, 20}}));
  program = std::make_unique<ellipse::EllipseProgram>(
      ui, files, settings, path("program"),
      std::make_unique<ellipse::QtWindowPrinter>(ui, [] { return QStringList{}; }));
  program->run_handler([&] { ellipse::Main(*program, {}); });
  ui.answer_open(vesk);
  w().mnuEllip->trigger();
  w().show();
  testing_qt::settle();
  const std::string pdf = path("ellipse window.pdf");
  ui.answer_save(pdf);
  w().mnuPrintScreen->trigger();
  EXPECT_TRUE(boxes().empty());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The window's picture fills the page's width: its grey face and its white fields.
  const QImage page = testing_qt::PdfPage(pdf, 50);
  ASSERT_FALSE(page.isNull());
  const QColor face = w().palette().color(QPalette::Window);
  EXPECT_GT(testing_qt::CountPixels(page, face.rgb() & 0xFFFFFF, 6), page.width() * page.height() / 10);
  // Cancelled, nothing is printed and nothing is said.
  ui.answer_save(std::nullopt);
  w().mnuPrintScreen->trigger();
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Window, HelpShowsTheProgramsHelpFileOrSaysItIsUnderConstruction) {
  start();
  w().mnuContents->trigger();
  EXPECT_EQ(box_texts(), std::vector<std::string>{"TCOC"});
  EXPECT_EQ(boxes()[0].title, "under construction");
  w().mnuSearch->trigger();  // silently
  EXPECT_EQ(boxes().size(), 1u);
  const std::string help = write("program/ellipse.md", "# ELLIPSE\n");
  ui.clear();
  w().mnuContents->trigger();
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, platform::UiEvent::Kind::Help);
  EXPECT_EQ(ui.events()[0].text, help);
  EXPECT_EQ(ui.events()[0].style, platform::help::kContents);
}

TEST_F(Window, TheAboutBoxShowsTheVersionEachTime) {
  start();
  std::vector<QString> captions;
  for (int showing = 0; showing < 2; ++showing) {
    QTimer::singleShot(0, [&] {
      auto* about = qobject_cast<drawing_programs::frmAbout*>(QApplication::activeModalWidget());
      ASSERT_NE(about, nullptr);
      captions.push_back(about->windowTitle());
      testing_qt::click(about->cmdOK);
    });
    w().mnuAbout->trigger();
    testing_qt::settle();
  }
  EXPECT_EQ(captions, (std::vector<QString>{"ELLIPSE Version 4.1", "ELLIPSE Version 4.1"}));
}

}  // namespace
