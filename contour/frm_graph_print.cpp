// The graph window's Print Screen, Print Setup and Copy to Clipboard.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>

#include "contour/contour_program.h"
#include "contour/frm_graph.h"
#include "contour/graph_print_qt.h"
#include "platform/file_table.h"
#include "platform/printer_setup.h"
#include "platform/qt_printer_setup.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace contour {

GraphPrintView frmGraph::print_view() const {
  GraphPrintView v;
  v.lblR1 = lblR1->Caption().toStdString();
  v.lblXPosition = lblXPosition->Caption().toStdString();
  v.lblT1 = lblT1->Caption().toStdString();
  v.lblYPosition = lblYPosition->Caption().toStdString();
  v.lblResult = lblResult->Caption().toStdString();
  v.lblVar = lblVar->Caption().toStdString();
  v.lblTitle = lblTitle->Caption().toStdString();
  v.show_position = mnuPosition->isChecked();
  v.show_value = mnuContourValue->isChecked();
  v.show_variable = mnuContourVariable->isChecked();
  v.show_title = mnuTitle->isChecked();
  v.key_shown = mnuColorKey->isChecked();
  v.key_left = KeyLeftData();
  v.key_top = KeyTopData();
  v.key_width = KeyWidthData();
  v.key_height = KeyHeightData();
  for (int i = 0; i < 16; ++i) {
    v.key_label_visible[static_cast<std::size_t>(i)] = !lblColor[static_cast<std::size_t>(i)]->isHidden();
    v.key_labels[static_cast<std::size_t>(i)] = lblColor[static_cast<std::size_t>(i)]->Caption().toStdString();
    v.key_colours[static_cast<std::size_t>(i)] = KeyColour(i);
  }
  return v;
}

void frmGraph::mnuPScreen_Click() {
  const auto report = [this] {
    program_.ui.message_box(kPrintErrorMessage, platform::mb::kQuestion, kPrintErrorTitle);
  };
  std::vector<TextItem> items;
  try {
    // The item file is written through file 55: closed first, so that every
    // record written reaches the file before it is read; reopened for
    // appending below.
    program_.files.close(kTextFileNumber);
    const int number = program_.files.open_free(kTextFileName, platform::OpenMode::Input);
    try {
      items = ReadTextItems(program_.files.get(number));
    } catch (...) {
      program_.files.close(number);
      throw;
    }
    program_.files.close(number);
  } catch (const platform::RunError&) {
    report();
  }
  // Whatever happens below, the item file goes back to file 55 for appending.
  const auto reopen_items = [this] { OpenTextItems(program_, false); };
  std::unique_ptr<PrintSurface> surface;
  platform::QtPrinterSetup* qt = nullptr;
  QtPrintSurface* page = nullptr;
  try {
    surface = make_print_surface ? make_print_surface() : nullptr;
    if (!surface) {
      qt = dynamic_cast<platform::QtPrinterSetup*>(program_.printer);
      if (!qt) throw platform::RunError(482, "Printer error");
      QPrinter* printer = qt->StartDocument(kGraphDocumentName);
      if (!printer) {  // the user cancelled the PDF file's name
        reopen_items();
        return;
      }
      auto qt_page = std::make_unique<QtPrintSurface>(*printer);
      page = qt_page.get();
      surface = std::move(qt_page);
    }
  } catch (const platform::RunError&) {
    report();
    reopen_items();
    return;
  }
  PrintGraph(state_, print_view(), items, *surface, report);
  if (qt && !qt->FinishDocument(page->Completed())) report();
  reopen_items();
  state_.SplinePointCount = 0;
}

void frmGraph::mnuPsetup_Click() {
  try {
    if (!program_.printer) throw platform::RunError(482, "Printer error");
    platform::ShowPrintDialog(*program_.printer, this, kPrintSetupFlags);
  } catch (const std::exception&) {
    program_.ui.beep();
  }
}

void frmGraph::mnuCopy_Click() {
  const QImage image = grab().toImage();
  bool ok = false;
  try {
    if (put_on_clipboard) {
      ok = put_on_clipboard(image);
    } else if (QClipboard* clip = QGuiApplication::clipboard()) {
      clip->clear();
      clip->setImage(image);
      ok = true;
    }
  } catch (const std::exception&) {
    ok = false;
  }
  program_.ui.beep();
  if (!ok) program_.ui.message_box(kClipboardErrorMessage, platform::mb::kQuestion, kClipboardErrorTitle);
}

}  // namespace contour
