// Printing the graph on a machine without a printer: Print Screen asks for
// a PDF file and writes to it what the printer would get, the points'
// labels, the captions, the range rings and the colour key, read back here
// with poppler-utils.
#include <QAction>
#include <filesystem>

#include "contour/contour_program.h"
#include "contour/frm_graph.h"
#include "contour/frm_sweep.h"
#include "contour/graph_link.h"
#include "platform/qt_printer_setup.h"
#include "tests/contour/program_fixture.h"
#include "tests/support/pdf_pages.h"

namespace contour_test {
namespace {

using contour::frmGraph;

class GraphToPdf : public ContourFixture {
 protected:
  // The statistics file plotted by the real graph window, its key shown,
  // rings of 1000 drawn by the drawing-file command.
  GraphToPdf() {
    cwd.write("STAT.ASC", polar_stat_file());
    cwd.write("CONTOUR.LOG", log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT     \",\"TRCOND  \""));
    contour::LinkGraphWindow(*program);
    start(cwd.path("CONTOUR.LOG"));
    testing_qt::click(w().cmdContinue);
    graph().mnuColorKey->trigger();
    ui.answer_input("circle 1000");
    graph().mnuShape_Click();
    program->printer = &printer;
  }
  frmGraph& graph() { return dynamic_cast<frmGraph&>(program->Graph()); }

  platform::QtPrinterSetup printer{&ui, [] { return QStringList{}; }};
  std::string pdf = cwd.path("graph.pdf");
};

TEST_F(GraphToPdf, PrintScreenWritesTheGraphToTheFileNamedInTheSaveDialog) {
  frmGraph& g = graph();
  ASSERT_TRUE(st().CircleFlag);
  ui.clear();
  ui.answer_save(pdf);
  g.mnuPScreen->trigger();
  EXPECT_TRUE(boxes().empty());
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].dialog.file_name, std::string(contour::kGraphDocumentName) + ".pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));

  // The captions, the title, every point's label and every key label.
  const std::string text = testing_qt::PdfText(pdf);
  for (const QString& caption : {g.lblR1->Caption(), g.lblT1->Caption(), g.lblVar->Caption(), g.lblTitle->Caption()})
    EXPECT_NE(text.find(caption.toStdString()), std::string::npos) << caption.toStdString() << " in\n" << text;
  for (const char* label : {"5", "6", "0", "8"}) EXPECT_NE(text.find(label), std::string::npos) << label;
  for (int i = 0; i < st().NumColors; ++i) {
    const std::string key = g.lblColor[static_cast<std::size_t>(i)]->Caption().toStdString();
    EXPECT_NE(text.find(key), std::string::npos) << "key label " << key;
  }

  // The key's swatches in their colours, the rings and points in black.
  const QImage page = testing_qt::PdfPage(pdf, 100);
  ASSERT_FALSE(page.isNull());
  for (int i : {0, 5, 9, 15}) {
    const QColor c = contour::ToQColor(g.KeyColour(i));
    EXPECT_GT(testing_qt::CountPixels(page, c.rgb() & 0xFFFFFF, 2), 20) << "swatch " << i;
  }
  EXPECT_GT(testing_qt::CountPixels(page, 0x000000, 60), 400);  // text, rings and points
}

TEST_F(GraphToPdf, CancellingTheFileLeavesTheGraphAsItWas) {
  ui.clear();
  ui.answer_save(std::nullopt);
  graph().mnuPScreen->trigger();
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // The item file is open for appending again.
  graph().LabelPoint(1, 2, "T4");
  program->files.get(contour::kTextFileNumber).flush();
  EXPECT_NE(read_bytes(cwd.path("Text.tmp")).find("\"T4\""), std::string::npos);
}

TEST_F(GraphToPdf, PrintSetupTurnsThePageOfTheNextPrint) {
  class Landscape : public platform::QtPrinterSetup {
   public:
    explicit Landscape(platform::UiService& ui) : QtPrinterSetup(&ui, [] { return QStringList{}; }) {}
    std::optional<platform::PrinterChoice> setup_dialog(QWidget*, const platform::PrinterInfo& seed, int,
                                                        int) override {
      return platform::PrinterChoice{seed.device_name, platform::kLandscape};
    }
  } landscape(ui);
  program->printer = &landscape;
  graph().mnuPsetup->trigger();
  ui.clear();
  EXPECT_TRUE(ui.events().empty());  // no beep: the PDF file is a printer
  ui.answer_save(pdf);
  graph().mnuPScreen->trigger();
  const QSizeF size = testing_qt::PdfPageSize(pdf);
  EXPECT_GT(size.width(), size.height());
}

}  // namespace
}  // namespace contour_test
