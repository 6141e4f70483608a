// Printing a window's image: a seam, so that tests put a recorder in place
// of the printer.
#pragma once

#include <QStringList>
#include <functional>

#include "platform/printer_setup.h"

class QWidget;

namespace platform {
class UiService;
}

namespace ellipse {

class WindowPrinter {
 public:
  virtual ~WindowPrinter() = default;
  // Prints the window's image on the default printer (a PDF file the user
  // names when no printer is installed).
  virtual platform::PrintOutcome PrintWindow(QWidget& window) = 0;
};

// The current printer of the platform's printer seam (Qt Print Support):
// the window's image scaled to the page.
class QtWindowPrinter : public WindowPrinter {
 public:
  // `ui` asks for the PDF file's name when there is no printer;
  // `installed_printers` lists the printers (tests give none).
  explicit QtWindowPrinter(platform::UiService& ui, std::function<QStringList()> installed_printers = {});
  platform::PrintOutcome PrintWindow(QWidget& window) override;

 private:
  platform::UiService& ui_;
  std::function<QStringList()> installed_printers_;
};

}  // namespace ellipse
