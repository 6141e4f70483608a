// The current printer and the printer set-up dialog: a seam of our own, with
// a Qt Print Support implementation (qt_printer_setup.h) and fakes in tests.
//
// ShowPrintDialog is the set-up logic: seed the dialog with the current
// printer and orientation; on OK make current every installed printer whose
// device name, in upper case, equals the chosen one in upper case (the last
// match wins; searched only when the chosen name differs from the current
// one, case included), then apply the chosen orientation, ignoring a refusal.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QImage;
class QWidget;

namespace platform {

inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;
inline constexpr int kPrintSetupFlag = 64;  // the dialog's set-up form

struct PrinterInfo {
  std::string device_name;
  std::string driver_name;
  std::string port;
};

// How a print ended: on paper (or in its PDF file), cancelled by the user
// (the file dialog of a PDF), or failed.
enum class PrintOutcome { Printed, Cancelled, Failed };

struct PrinterChoice {
  std::string device_name;
  int orientation = kPortrait;
};

class PrinterSetup {
 public:
  virtual ~PrinterSetup() = default;
  // The current printer; throws RunError (482 "Printer error") when there is none.
  virtual PrinterInfo current() const = 0;
  virtual int orientation() const = 0;
  virtual std::vector<PrinterInfo> installed() const = 0;
  // Makes installed printer `index` (0-based) the current one.
  virtual void select(int index) = 0;
  // Throws RunError when the printer refuses it.
  virtual void set_orientation(int orientation) = 0;
  // The modal set-up dialog seeded with `seed`; std::nullopt for Cancel.
  virtual std::optional<PrinterChoice> setup_dialog(QWidget* owner, const PrinterInfo& seed, int orientation,
                                                    int flags) = 0;
  // Prints an image scaled to the page of the current printer; `document`
  // names the print (and the PDF file proposed when the printer is a file).
  virtual PrintOutcome print_image(const QImage& image, const std::string& document) = 0;
};

// The printer set-up command. A failure before the dialog (no printer)
// throws RunError to the caller; Cancel changes nothing.
void ShowPrintDialog(PrinterSetup& printer, QWidget* owner, int flags);

}  // namespace platform
