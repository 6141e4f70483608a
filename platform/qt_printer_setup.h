// The printer seam on Qt Print Support: the system's printers, the Qt print
// dialog in place of the set-up dialog, printing an image scaled to the page.
//
// A machine without any printer (most Linux laptops) prints to PDF files:
// the current printer is then "PDF file", the only one installed; its set-up
// dialog sets the page (paper, orientation); and each document goes to a
// PDF file that the user names in the UI service's save dialog (a "save"
// line under a UI script), exactly as the printer would have received it.
// The file is written under a temporary name beside it and takes its name
// only when the document is complete. With printers installed nothing of
// this applies.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "platform/printer_setup.h"

class QPrinter;

namespace platform {

class UiService;

// The name of the current printer when documents go to PDF files.
inline constexpr const char* kPdfFilePrinter = "PDF file";

// The names of the installed printers, as the system lists them.
QStringList SystemPrinterNames();

class QtPrinterSetup : public PrinterSetup {
 public:
  // `ui` asks for the PDF file's name (printing to a file is cancelled
  // without one); `installed_printers` lists the printers (tests give none
  // or some).
  explicit QtPrinterSetup(UiService* ui = nullptr,
                          std::function<QStringList()> installed_printers = SystemPrinterNames);
  ~QtPrinterSetup() override;

  PrinterInfo current() const override;
  int orientation() const override;
  std::vector<PrinterInfo> installed() const override;
  void select(int index) override;
  void set_orientation(int orientation) override;
  std::optional<PrinterChoice> setup_dialog(QWidget* owner, const PrinterInfo& seed, int orientation,
                                            int flags) override;
  PrintOutcome print_image(const QImage& image, const std::string& document) override;

  // Whether documents go to PDF files (no printer is installed).
  bool PrintsToFile() const;
  // The printer for the next document named `document`, with its PDF file
  // chosen when it prints to a file; nullptr when the user cancels that choice.
  QPrinter* StartDocument(const std::string& document);
  // After the drawing on the printer has ended: a PDF file takes its chosen
  // name when `drawn` (the file made so far is removed otherwise). False when
  // the file cannot take its name.
  bool FinishDocument(bool drawn);

 private:
  std::unique_ptr<QPrinter> printer_;
  UiService* ui_;
  std::function<QStringList()> installed_printers_;
  std::string pdf_file_;     // the chosen name of the document being printed to a file
  std::string partial_file_;  // where it is written meanwhile
};

}  // namespace platform
