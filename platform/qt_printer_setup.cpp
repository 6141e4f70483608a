#include "platform/qt_printer_setup.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/file_names.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace platform {

namespace {
constexpr int kPrinterError = 482;

PrinterInfo info_of(const QPrinterInfo& p) {
  return {p.printerName().toStdString(), p.makeAndModel().toStdString(), p.printerName().toStdString()};
}

const PrinterInfo kPdfFileInfo{kPdfFilePrinter, "PDF", "FILE:"};

// "Contour graph" -> "Contour graph.pdf"
std::string pdf_name(const std::string& document) { return (document.empty() ? "print" : document) + ".pdf"; }
}  // namespace

QStringList SystemPrinterNames() { return QPrinterInfo::availablePrinterNames(); }

QtPrinterSetup::QtPrinterSetup(UiService* ui, std::function<QStringList()> installed_printers)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      ui_(ui),
      installed_printers_(std::move(installed_printers)) {}

QtPrinterSetup::~QtPrinterSetup() {
  if (!partial_file_.empty()) names::remove_file(partial_file_);
}

bool QtPrinterSetup::PrintsToFile() const { return installed_printers_().isEmpty(); }

PrinterInfo QtPrinterSetup::current() const {
  if (PrintsToFile()) return kPdfFileInfo;
  const QString name = printer_->printerName();
  if (name.isEmpty()) throw RunError(kPrinterError, "Printer error");
  return info_of(QPrinterInfo::printerInfo(name));
}

int QtPrinterSetup::orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? kLandscape : kPortrait;
}

std::vector<PrinterInfo> QtPrinterSetup::installed() const {
  const QStringList printers = installed_printers_();
  if (printers.isEmpty()) return {kPdfFileInfo};  // the PDF file is the one printer
  std::vector<PrinterInfo> out;
  for (const QString& name : printers) out.push_back(info_of(QPrinterInfo::printerInfo(name)));
  return out;
}

void QtPrinterSetup::select(int index) {
  const QStringList printers = installed_printers_();
  if (printers.isEmpty()) {  // the PDF file is the one printer
    if (index != 0) throw RunError(err::kSubscript);
    return;
  }
  if (index < 0 || index >= printers.size()) throw RunError(err::kSubscript);
  printer_->setPrinterName(printers[index]);
}

void QtPrinterSetup::set_orientation(int orientation) {
  if (!printer_->setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait))
    throw RunError(kPrinterError, "Printer error");
}

std::optional<PrinterChoice> QtPrinterSetup::setup_dialog(QWidget* owner, const PrinterInfo& seed, int orientation,
                                                          int /*flags*/) {
  if (PrintsToFile()) {
    // The page of the PDF files: paper and orientation.
    QPrinter page(QPrinter::HighResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    page.setPageLayout(printer_->pageLayout());
    page.setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dialog(&page, owner);
    dialog.setWindowTitle("Print Setup");
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    printer_->setPageSize(page.pageLayout().pageSize());
    return PrinterChoice{kPdfFilePrinter,
                         page.pageLayout().orientation() == QPageLayout::Landscape ? kLandscape : kPortrait};
  }
  QPrinter chooser(QPrinter::HighResolution);
  chooser.setPrinterName(QString::fromStdString(seed.device_name));
  chooser.setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&chooser, owner);
  dialog.setWindowTitle("Print Setup");
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return PrinterChoice{chooser.printerName().toStdString(),
                       chooser.pageLayout().orientation() == QPageLayout::Landscape ? kLandscape : kPortrait};
}

QPrinter* QtPrinterSetup::StartDocument(const std::string& document) {
  printer_->setDocName(QString::fromStdString(document));
  if (!PrintsToFile()) {
    printer_->setOutputFormat(QPrinter::NativeFormat);
    return printer_.get();
  }
  if (!ui_) return nullptr;
  FileDialogRequest request;
  request.title = "Print to PDF File";
  request.filter = "PDF files (*.pdf)|*.pdf";
  request.file_name = pdf_name(document);
  request.default_ext = "pdf";
  request.flags = fd::kOverwritePrompt | fd::kHideReadOnly;
  const std::optional<std::string> chosen = ui_->save_file_dialog(request);
  if (!chosen) return nullptr;
  if (!partial_file_.empty()) names::remove_file(partial_file_);
  pdf_file_ = *chosen;
  partial_file_ = *chosen + ".partial";
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(QString::fromStdString(names::resolve(partial_file_).string()));
  return printer_.get();
}

bool QtPrinterSetup::FinishDocument(bool drawn) {
  if (partial_file_.empty()) return drawn;
  const std::string partial = partial_file_, target = pdf_file_;
  partial_file_.clear();
  pdf_file_.clear();
  printer_->setOutputFileName(QString());
  if (!drawn || !names::file_exists(partial)) {
    names::remove_file(partial);
    return false;
  }
  try {
    names::remove_file(target);  // the dialog asked before replacing it
    names::rename_file(partial, target);
  } catch (const RunError&) {
    names::remove_file(partial);
    return false;
  }
  return true;
}

PrintOutcome QtPrinterSetup::print_image(const QImage& image, const std::string& document) {
  if (!PrintsToFile() && printer_->printerName().isEmpty()) return PrintOutcome::Failed;
  QPrinter* printer = StartDocument(document);
  if (!printer) return PrintOutcome::Cancelled;
  QPainter painter;
  bool drawn = painter.begin(printer);
  if (drawn) {
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    drawn = painter.end();
  }
  return FinishDocument(drawn) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

}  // namespace platform
