// Acronym definitions from the header file (HEAD.ASC) and the documentation
// file (doc.asc): the example files and the column rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "data_test_support.h"
#include "datafiles/torva_traj_file.h"
#include "tools/examplegen/example_set.h"

namespace datafiles_test {
namespace {

using datafiles::clsInputTorvaTrajFile;

// A data file with the given acronyms and no records, opened for reading.
class Definitions : public ::testing::Test {
 protected:
  void open_with(const std::string& acronyms) {
    const int n = static_cast<int>(std::count(acronyms.begin(), acronyms.end(), ' ')) + 1;
    write_bytes(tmp.file("data.asc"), "1T\r\n 0 0 " + std::to_string(n) + "\r\n" + acronyms + "\r\n");
    file.OpenFile(tmp.file("data.asc"), true);
  }
  std::string definition(const std::string& acronym) { return file.Definition(file.GetAcroPos(acronym)); }
  // A header-file line: acronym field in columns 13-20, text from column 28.
  static std::string head_line(const std::string& acronym_field, const std::string& text) {
    std::string line = "  12        " + acronym_field;
    line.resize(27, ' ');
    return line + text;
  }
  // A documentation-file line: number in 1-4, name in 6-25, text from 26.
  static std::string doc_line(const std::string& number, const std::string& name, const std::string& text) {
    std::string line = number;
    line.resize(5, ' ');
    line += name;
    line.resize(25, ' ');
    return line + text;
  }
  TempFolder tmp;
  TestRuntime t;
  clsInputTorvaTrajFile file{t.rt};
};

TEST_F(Definitions, ExampleHeaderFileDefinesAllButOne) {
  examplegen::write_example_set(t.rt, tmp.folder());
  file.OpenFile(tmp.file("IMPACT.ASC"), true);
  file.RecallHeaderFile(tmp.file("HEAD.ASC"));
  EXPECT_EQ(definition("RANG"), "Range of the aim point from the launch point");
  EXPECT_EQ(definition("SCEL2"), "Target offset from the aim point, cross range");
  // Which traces each job takes: the errors for the error ellipses, the
  // impact points, measured from the aim point, for delivery accuracy.
  EXPECT_EQ(definition("XIMP"), "Impact error from the aim point, X: error-ellipse trace");
  EXPECT_EQ(definition("SBEL2"), "Impact point, Y (aim point + YIMP): delivery-accuracy trace");
  EXPECT_EQ(definition("ALT"), "ALT variable definition missing.");
  EXPECT_EQ(file.Definition(0), "");
  EXPECT_EQ(file.HeaderFileName(), tmp.file("HEAD.ASC"));
  EXPECT_TRUE(file.HeaderFileOpen());
  EXPECT_EQ(t.files.open_count(), 1u);
  EXPECT_TRUE(t.box_texts().empty());
}

TEST_F(Definitions, ExampleDocumentationFileDefinesNumberedAcronyms) {
  examplegen::write_example_set(t.rt, tmp.folder());
  file.OpenFile(tmp.file("IMPACT.ASC"), true);
  file.RecallDocumentationFile(tmp.file("doc.asc"));
  // "SCEL int" and "SCEL" both describe SCEL1 to SCEL3.
  EXPECT_EQ(definition("SCEL1"),
            "Target offset from the aim point, feet\r\n1 = down range, 2 = cross range, 3 = altitude");
  EXPECT_EQ(definition("SCEL2"), definition("SCEL1"));
  EXPECT_EQ(definition("SBEL1"),
            "Impact point: the aim point plus XIMP or YIMP, feet\r\n1 = X, 2 = Y: the traces of delivery accuracy");
  // "Vimp" describes only an acronym spelled so.
  EXPECT_EQ(definition("VIMP"), "VIMP variable definition missing.");
  EXPECT_EQ(file.HeaderFileName(), "");
  EXPECT_TRUE(file.HeaderFileOpen());
  EXPECT_TRUE(t.box_texts().empty());
}

TEST_F(Definitions, HeaderFileColumnRules) {
  open_with("RANG ANG TIME");
  write_bytes(tmp.file("HEAD.ASC"),
              "preamble\r\n  RANG line before the star is skipped\r\n*** end of preamble\r\n" +
                  head_line("  RANG  ", "Range, first text") + "\r\n" +
                  head_line("RANG", "Range, later text replaces it") + "\r\n" +
                  head_line("ANG", "1") + "\r\n" +  // 28 characters: skipped
                  head_line("TIME", "T ") + "\r\n");
  file.RecallHeaderFile(tmp.file("HEAD.ASC"));
  EXPECT_EQ(definition("RANG"), "Range, later text replaces it");
  EXPECT_EQ(definition("ANG"), "ANG variable definition missing.");
  EXPECT_EQ(definition("TIME"), "T ");
}

TEST_F(Definitions, DocumentationFileColumnRules) {
  open_with("SBEL SBEL1 SBEL2 SBEL3 alt Mix");
  write_bytes(tmp.file("doc.asc"), doc_line("   1", "SBEL", "  Numbered text  ") + "\r\n" +
                                       doc_line("   2", "alt int", "Altitude") + "\r\n" +
                                       doc_line("  x3", "Mix", "no number: skipped") + "\r\n" +
                                       doc_line("    ", "Mix", "blank number: skipped") + "\r\n" +
                                       doc_line(" 4.5", "Mix", "Mixed") + "\r\n");
  file.RecallDocumentationFile(tmp.file("doc.asc"));
  EXPECT_EQ(definition("SBEL"), "SBEL variable definition missing.");
  EXPECT_EQ(definition("SBEL1"), "Numbered text");
  EXPECT_EQ(definition("SBEL3"), "Numbered text");
  EXPECT_EQ(definition("alt"), "Altitude");
  EXPECT_EQ(definition("Mix"), "Mixed");
}

TEST_F(Definitions, MissingHeaderFileChangesNothing) {
  open_with("A");
  file.RecallHeaderFile(tmp.file("missing.asc"));
  file.RecallHeaderFile("");
  EXPECT_EQ(file.HeaderFileName(), "");
  EXPECT_FALSE(file.HeaderFileOpen());
  EXPECT_EQ(file.Definition(1), "");
  EXPECT_TRUE(t.box_texts().empty());
}

TEST_F(Definitions, HeaderFileWithoutStarLineKeepsEarlierTexts) {
  open_with("A");
  write_bytes(tmp.file("good.asc"), "*\r\n" + head_line("A", "Earlier text") + "\r\n");
  write_bytes(tmp.file("nostar.asc"), head_line("A", "Later text") + "\r\n");
  file.RecallHeaderFile(tmp.file("good.asc"));
  file.RecallHeaderFile(tmp.file("nostar.asc"));
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{" Error # 62 Input past end of file\rIn module RecallHeaderFile"});
  EXPECT_EQ(file.HeaderFileName(), tmp.file("nostar.asc"));
  EXPECT_EQ(file.Definition(1), "Earlier text");
  EXPECT_EQ(t.files.open_count(), 1u);  // the definition file is closed again
}

TEST_F(Definitions, MissingDocumentationFileLeavesDefinitionsEmpty) {
  open_with("A");
  file.RecallDocumentationFile(tmp.file("missing.asc"));
  EXPECT_EQ(t.box_texts(),
            std::vector<std::string>{" Error # 53 File not found\rIn module RecallDocumentationFile"});
  EXPECT_EQ(file.Definition(1), "");
  EXPECT_FALSE(file.HeaderFileOpen());
}

TEST_F(Definitions, OpeningAnotherDataFileStartsDefinitionsAfresh) {
  open_with("A");
  write_bytes(tmp.file("h.asc"), "*\r\n" + head_line("A", "Text of A") + "\r\n");
  file.RecallHeaderFile(tmp.file("h.asc"));
  open_with("A");
  EXPECT_EQ(file.Definition(1), "");
  EXPECT_TRUE(file.HeaderFileOpen());
  EXPECT_EQ(file.HeaderFileName(), tmp.file("h.asc"));
}

}  // namespace
}  // namespace datafiles_test
