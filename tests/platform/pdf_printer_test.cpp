// Printing on a machine without a printer: the current printer is a PDF
// file named in the save dialog, written whole or not at all; with a
// printer installed no file is asked for.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <filesystem>

#include "platform/qt_printer_setup.h"
#include "platform/scripted_ui.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/qt_test_app.h"

namespace {

namespace fs = std::filesystem;
using platform::PrintOutcome;

QStringList no_printers() { return {}; }

// The set-up dialog answered as a person would; the rest is the real seam.
class PdfPrinter : public platform::QtPrinterSetup {
 public:
  explicit PdfPrinter(platform::UiService& ui) : QtPrinterSetup(&ui, no_printers) {}
  std::optional<platform::PrinterChoice> answer;
  std::optional<platform::PrinterChoice> setup_dialog(QWidget*, const platform::PrinterInfo&, int, int) override {
    return answer;
  }
};

// An image with a red left half and a blue right half.
QImage two_colours() {
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  return image;
}

class PrintToPdf : public ::testing::Test {
 protected:
  PrintToPdf() { testing_qt::app(); }
  platform_test::TempFolder folder;
  platform::ScriptedUi ui{"CONTOUR"};
  std::string pdf = folder.file("window.pdf");
};

TEST_F(PrintToPdf, WithoutAPrinterThePdfFileIsTheCurrentAndOnlyPrinter) {
  PdfPrinter printer(ui);
  EXPECT_TRUE(printer.PrintsToFile());
  EXPECT_EQ(printer.current().device_name, platform::kPdfFilePrinter);
  ASSERT_EQ(printer.installed().size(), 1u);
  EXPECT_EQ(printer.installed()[0].device_name, platform::kPdfFilePrinter);
}

TEST_F(PrintToPdf, AnImageGoesToTheFileNamedInTheSaveDialogScaledToThePage) {
  PdfPrinter printer(ui);
  ui.answer_save(pdf);
  EXPECT_EQ(printer.print_image(two_colours(), "Contour window"), PrintOutcome::Printed);
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, platform::UiEvent::Kind::SaveDialog);
  EXPECT_EQ(ui.events()[0].dialog.file_name, "Contour window.pdf");
  EXPECT_NE(ui.events()[0].dialog.flags & platform::fd::kOverwritePrompt, 0);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_FALSE(fs::exists(pdf + ".partial"));
  const QImage page = testing_qt::PdfPage(pdf);
  ASSERT_FALSE(page.isNull());
  const int red = testing_qt::CountPixels(page, 0xFF0000, 8), blue = testing_qt::CountPixels(page, 0x0000FF, 8);
  EXPECT_GT(red, page.width() * page.height() / 20);  // the image fills the page's width
  EXPECT_NEAR(red, blue, red / 10);
}

TEST_F(PrintToPdf, TheSetUpDialogTurnsThePdfPage) {
  PdfPrinter printer(ui);
  printer.answer = platform::PrinterChoice{platform::kPdfFilePrinter, platform::kLandscape};
  platform::ShowPrintDialog(printer, nullptr, platform::kPrintSetupFlag);
  EXPECT_EQ(printer.orientation(), platform::kLandscape);
  ui.answer_save(pdf);
  ASSERT_EQ(printer.print_image(two_colours(), "Contour window"), PrintOutcome::Printed);
  const QSizeF size = testing_qt::PdfPageSize(pdf);
  EXPECT_GT(size.width(), size.height());
}

TEST_F(PrintToPdf, CancellingTheSaveDialogPrintsNothing) {
  PdfPrinter printer(ui);
  ui.answer_save(std::nullopt);
  EXPECT_EQ(printer.print_image(two_colours(), "Contour window"), PrintOutcome::Cancelled);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(PrintToPdf, AFileThatCannotBeWrittenFailsAndLeavesNothing) {
  PdfPrinter printer(ui);
  ui.answer_save(folder.file("no such folder/window.pdf"));
  EXPECT_EQ(printer.print_image(two_colours(), "Contour window"), PrintOutcome::Failed);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(PrintToPdf, AnEarlierFileOfThatNameIsReplacedWhole) {
  folder.write("window.pdf", "an older print");
  PdfPrinter printer(ui);
  ui.answer_save(pdf);
  ASSERT_EQ(printer.print_image(two_colours(), "Contour window"), PrintOutcome::Printed);
  EXPECT_FALSE(testing_qt::PdfPage(pdf).isNull());
}

TEST_F(PrintToPdf, WithAPrinterInstalledNoFileIsAskedFor) {
  platform::QtPrinterSetup printer(&ui, [] { return QStringList{"Office"}; });
  EXPECT_FALSE(printer.PrintsToFile());
  QPrinter* page = printer.StartDocument("Contour window");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->outputFileName().isEmpty());
  EXPECT_TRUE(ui.events().empty());
}

}  // namespace
