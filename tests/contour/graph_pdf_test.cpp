// Printing the graph on a machine without a printer: Print Screen asks for
// a PDF file and writes to it what the printer would get, the points'
// labels, the captions, the range rings and the colour key, read back here
// with poppler-utils. What the screen shows the paper holds: the points on
// the plot's edges too, and the readout line and the title above the plot,
// each on a line of its own.
#include <QAction>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

#include "contour/contour_program.h"
#include "contour/frm_graph.h"
#include "contour/frm_sweep.h"
#include "contour/graph_link.h"
#include "contour/graph_print_qt.h"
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

// The example's rays: 7 rays of 5 points, angles 0 to 90 degrees by 15 (in
// radians, as the example has them), ranges 1000 to 5000. The points lie at
// y = -r sin(a), so the ray at 0 lies on the plot's top edge (PlotYMax 0).
// Each label is its own: range / 100 plus a tenth per ray ("10." to "10.6"
// at range 1000 ... "50." to "50.6").
std::string example_stat_file() {
  std::vector<std::vector<double>> rows;
  for (int range = 1000; range <= 5000; range += 1000) {
    for (int ray = 0; ray < 7; ++ray) {
      // The file holds six digits: the last ray just short of 90 degrees, as in the example.
      rows.push_back({double(range), std::min(ray * M_PI / 12, 1.57079), range / 100.0 + ray / 10.0, 1, 1});
    }
  }
  // A title longer than a label's room, without "fi" or "fl", which a PDF
  // file may join into one glyph.
  return data_file("Example Monte-Carlo impact data, the mean value at every aim point of the sweep",
                   {"RANG", "ANGX", "DPT", "TRCOND", "CEPT"}, rows);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether `word` stands in `line` between blanks or the line's ends.
bool holds_word(const std::string& line, const std::string& word) {
  for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || line[at - 1] == ' ') && (end == line.size() || line[end] == ' ')) return true;
  }
  return false;
}

// The first line holding `word`, or -1.
int line_of(const std::vector<std::string>& lines, const std::string& word) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (holds_word(lines[i], word)) return static_cast<int>(i);
  }
  return -1;
}

class ExampleToPdf : public ContourFixture {
 protected:
  ExampleToPdf() {
    cwd.write("STAT.ASC", example_stat_file());
    cwd.write("CONTOUR.LOG", log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT     \",\"TRCOND  \"", "RADIANS", "MonteCarlo"));
    contour::LinkGraphWindow(*program);
    start(cwd.path("CONTOUR.LOG"));
    testing_qt::click(w().cmdContinue);
    program->printer = &printer;
  }
  frmGraph& graph() { return dynamic_cast<frmGraph&>(program->Graph()); }
  // The labels the screen shows, as the graph window recorded them in Text.tmp.
  std::vector<std::string> screen_labels() {
    program->files.get(contour::kTextFileNumber).flush();
    const std::string items = read_bytes(cwd.path("Text.tmp"));
    std::vector<std::string> labels;
    const std::regex quoted("\"([^\"]*)\"");
    for (auto m = std::sregex_iterator(items.begin(), items.end(), quoted); m != std::sregex_iterator(); ++m)
      labels.push_back((*m)[1]);
    return labels;
  }

  platform::QtPrinterSetup printer{&ui, [] { return QStringList{}; }};
  std::string pdf = cwd.path("graph.pdf");
};

TEST_F(ExampleToPdf, EveryLabelOnTheScreenIsPrintedThoseOnTheTopEdgeToo) {
  ASSERT_EQ(st().PlotYMax, 0);
  const std::vector<std::string> labels = screen_labels();
  ASSERT_EQ(labels.size(), 35u);
  ui.answer_save(pdf);
  graph().mnuPScreen->trigger();
  ASSERT_TRUE(boxes().empty());
  const std::vector<std::string> lines = lines_of(testing_qt::PdfText(pdf));
  for (const std::string& label : labels) EXPECT_GE(line_of(lines, label), 0) << label << " is not printed";
}

TEST_F(ExampleToPdf, ReadoutLineThenTitleStandAboveThePlotEachOnALineOfItsOwn) {
  frmGraph& g = graph();
  const std::string title = g.lblTitle->Caption().toStdString();
  ASSERT_FALSE(title.empty());
  ui.answer_save(pdf);
  g.mnuPScreen->trigger();
  const std::vector<std::string> lines = lines_of(testing_qt::PdfText(pdf));
  std::string text;
  for (const std::string& line : lines) text += line + "\n";

  int title_line = -1;
  for (std::size_t i = 0; i < lines.size() && title_line < 0; ++i) {
    if (lines[i].find(title) != std::string::npos) title_line = static_cast<int>(i);
  }
  const int readout_line = line_of(lines, g.lblT1->Caption().toStdString());
  ASSERT_GE(title_line, 0) << text;
  ASSERT_GE(readout_line, 0) << text;
  EXPECT_LT(readout_line, title_line) << text;
  for (const QString& caption : {g.lblR1->Caption(), g.lblVar->Caption()})
    EXPECT_EQ(line_of(lines, caption.toStdString()), readout_line) << caption.toStdString() << "\n" << text;
  // Nothing else shares the title's line, and every label lies below it.
  std::string rest = lines[static_cast<std::size_t>(title_line)];
  rest.erase(rest.find(title), title.size());
  EXPECT_EQ(rest.find_first_not_of(' '), std::string::npos) << text;
  for (const std::string& label : screen_labels()) EXPECT_GT(line_of(lines, label), title_line) << label << "\n" << text;
}

// The page draws a text whole, however far it runs: a long title is not cut
// at the room a point's label needs.
TEST(PrintedPage, TextIsPrintedWholeHoweverLong) {
  testing_qt::app();
  TempCwd cwd{"page"};
  const std::string pdf = cwd.path("text.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    contour::QtPrintSurface page(printer);
    page.Scale(0, 100, 100, 0);
    page.Text(0, 50, std::string(40, 'M'));
    page.EndDoc();
    ASSERT_TRUE(page.Completed());
  }
  const int dpi = 50;
  const QImage image = testing_qt::PdfPage(pdf, dpi).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(image.isNull());
  int right = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = image.width() - 1; x > right; --x) {
      if (qGray(image.pixel(x, y)) < 128) right = x;
    }
  }
  // Forty capitals reach well past two inches from the page's left edge.
  EXPECT_GT(right, 2 * dpi);
}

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
