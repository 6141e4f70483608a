// The printer set-up logic on a fake printer seam, and Print Screen's box.
#include <QImage>

#include "contour/frm_sweep.h"
#include "platform/printer_setup.h"
#include "platform/run_error.h"
#include "tests/contour/program_fixture.h"

namespace {

using platform::PrinterChoice;
using platform::PrinterInfo;

class FakePrinter : public platform::PrinterSetup {
 public:
  std::vector<PrinterInfo> printers;
  int current_index = 0;
  int orient = platform::kPortrait;
  std::optional<PrinterChoice> answer;
  bool refuse_orientation = false;
  bool print_ok = false;
  std::vector<int> selected;

  PrinterInfo current() const override {
    if (printers.empty()) throw platform::RunError(482, "Printer error");
    return printers[current_index];
  }
  int orientation() const override { return orient; }
  std::vector<PrinterInfo> installed() const override { return printers; }
  void select(int index) override {
    selected.push_back(index);
    current_index = index;
  }
  void set_orientation(int o) override {
    if (refuse_orientation) throw platform::RunError(482, "Printer error");
    orient = o;
  }
  std::optional<PrinterChoice> setup_dialog(QWidget*, const PrinterInfo&, int, int) override { return answer; }
  platform::PrintOutcome print_image(const QImage&, const std::string&) override {
    return print_ok ? platform::PrintOutcome::Printed : platform::PrintOutcome::Failed;
  }
};

TEST(PrinterSetup, TheLastPrinterWhoseNameMatchesInUpperCaseBecomesCurrent) {
  FakePrinter p;
  p.printers = {{"Office", "d", "p1"}, {"Plotter", "d", "p2"}, {"OFFICE", "d", "p3"}};
  p.answer = PrinterChoice{"office", platform::kLandscape};
  platform::ShowPrintDialog(p, nullptr, platform::kPrintSetupFlag);
  EXPECT_EQ(p.selected, (std::vector<int>{2}));
  EXPECT_EQ(p.orient, platform::kLandscape);
}

TEST(PrinterSetup, TheSamePrinterWithLowerCaseLettersIsSelectedAgain) {
  FakePrinter p;
  p.printers = {{"Office", "d", "p1"}, {"Plotter", "d", "p2"}};
  p.answer = PrinterChoice{"Office", platform::kPortrait};  // upper-cased, so it differs from "Office"
  platform::ShowPrintDialog(p, nullptr, platform::kPrintSetupFlag);
  EXPECT_EQ(p.selected, (std::vector<int>{0}));
}

TEST(PrinterSetup, ALongNameIsNotCutAndStillFindsItsPrinter) {
  FakePrinter p;
  const std::string name = "A PRINTER WITH A NAME OF MORE THAN THIRTY-TWO LETTERS";
  p.printers = {{"OTHER", "d", "p"}, {name, "d", "p"}};
  p.answer = PrinterChoice{name, platform::kPortrait};
  platform::ShowPrintDialog(p, nullptr, platform::kPrintSetupFlag);
  EXPECT_EQ(p.current_index, 1);
}

TEST(PrinterSetup, CancelChangesNothingAndARefusedOrientationIsIgnored) {
  FakePrinter p;
  p.printers = {{"A", "d", "p"}, {"B", "d", "p"}};
  platform::ShowPrintDialog(p, nullptr, platform::kPrintSetupFlag);
  EXPECT_TRUE(p.selected.empty());
  p.answer = PrinterChoice{"B", platform::kLandscape};
  p.refuse_orientation = true;
  platform::ShowPrintDialog(p, nullptr, platform::kPrintSetupFlag);
  EXPECT_EQ(p.current_index, 1);
  EXPECT_EQ(p.orient, platform::kPortrait);
}

TEST(PrinterSetup, NoPrinterIsAnErrorForTheCaller) {
  FakePrinter p;
  EXPECT_THROW(platform::ShowPrintDialog(p, nullptr, platform::kPrintSetupFlag), platform::RunError);
}

class PrintScreen : public contour_test::ContourFixture {};

TEST_F(PrintScreen, AFailedPrintIsToldAndTheWindowGoesOn) {
  FakePrinter p;
  program->printer = &p;
  start();
  program->run_handler([this] { w().mnuPrintScreen_Click(); });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "The form can't be printed.");
  EXPECT_EQ(boxes()[0].title, "Contour - Print Screen");
  ui.clear();
  p.print_ok = true;
  program->run_handler([this] { w().mnuPrintScreen_Click(); });
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
