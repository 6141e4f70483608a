#include "ellipse/window_printer.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/qt_printer_setup.h"

namespace ellipse {

QtWindowPrinter::QtWindowPrinter(platform::UiService& ui, std::function<QStringList()> installed_printers)
    : ui_(ui), installed_printers_(installed_printers ? std::move(installed_printers) : platform::SystemPrinterNames) {}

platform::PrintOutcome QtWindowPrinter::PrintWindow(QWidget& window) {
  platform::QtPrinterSetup printer(&ui_, installed_printers_);
  return printer.print_image(window.grab().toImage(), "Ellipse window");
}

}  // namespace ellipse
