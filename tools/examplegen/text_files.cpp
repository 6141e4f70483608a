#include "tools/examplegen/text_files.h"

#include "platform/number_pattern.h"
#include "platform/opened_file.h"
#include "platform/printed_line.h"

namespace examplegen {

namespace {

// A text file written line by line; close() ends it.
class TextOut {
 public:
  TextOut(platform::FileTable& files, const std::string& path) : file_(files, path, platform::OpenMode::Output) {}
  void line(const platform::PrintedLine& l) { platform::print_line(file_.file(), l); }
  void line(const std::string& text) { platform::print_line(file_.file(), text); }
  void close() { file_.close(); }

 private:
  platform::OpenedFile file_;
};

std::string line_number(std::size_t n) { return platform::format_field(static_cast<double>(n), "0", 4); }

}  // namespace

const std::vector<VariableNote>& impact_variable_notes() {
  static const std::vector<VariableNote> notes = {
      {"RANG", "FT", "Range of the aim point from the launch point"},
      {"ANG", "RAD", "Angle of the aim point from the reference direction"},
      {"TIME", "SEC", "Time of flight to impact"},
      {"XIMP", "FT", "Impact error from the aim point, X: error-ellipse trace"},
      {"YIMP", "FT", "Impact error from the aim point, Y: error-ellipse trace"},
      {"LCONV", "-", "Convergence flag; above 2 the trajectory is invalid"},
      {"CRITMAX", "FT", "Value standing in for an invalid trajectory"},
      {"SCEL1", "FT", "Target offset from the aim point, down range"},
      {"SCEL2", "FT", "Target offset from the aim point, cross range"},
      {"VIMP", "FT/SEC", "Speed at impact"},
      {"AZIM", "RAD", "Azimuth of the velocity at impact"},
      {"DIVE", "RAD", "Dive angle at impact"},
      {"SBEL1", "FT", "Impact point, X (aim point + XIMP): delivery-accuracy trace"},
      {"SBEL2", "FT", "Impact point, Y (aim point + YIMP): delivery-accuracy trace"},
  };
  return notes;
}

void write_head_file(platform::FileTable& files, const std::string& path, const std::vector<VariableNote>& notes) {
  TextOut out(files, path);
  out.line(" TORVA OUTPUT VARIABLE HEADER");
  out.line(" Example impact data");
  out.line(platform::PrintedLine().text(" NO.").tab(13).text("ACRONYM").tab(21).text("UNITS").tab(28).text("DEFINITION"));
  out.line("******************************************************************************");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    out.line(platform::PrintedLine()
                 .text(line_number(i + 1))
                 .tab(13)
                 .text(notes[i].acronym)
                 .tab(21)
                 .text(notes[i].unit)
                 .tab(28)
                 .text(notes[i].text));
  }
  out.close();
}

const std::vector<DocEntry>& impact_doc_entries() {
  static const std::vector<DocEntry> entries = {
      {"SCEL int", "Target offset from the aim point, feet"},
      {"SCEL", "1 = down range, 2 = cross range, 3 = altitude"},
      {"Vimp", "Speed at impact, feet per second"},
      {"XIMP int", "Impact error of the trace variables"},
      {"SBEL int", "Impact point: the aim point plus XIMP or YIMP, feet"},
      {"SBEL", "1 = X, 2 = Y: the traces of delivery accuracy"},
  };
  return entries;
}

void write_doc_file(platform::FileTable& files, const std::string& path, const std::vector<DocEntry>& entries) {
  TextOut out(files, path);
  out.line(" TORVA OUTPUT DOCUMENTATION");
  out.line(platform::PrintedLine().text(" NO.").tab(6).text("NAME").tab(26).text("DESCRIPTION"));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out.line(platform::PrintedLine()
                 .text(line_number(i + 1))
                 .tab(6)
                 .text(entries[i].name)
                 .tab(26)
                 .text(entries[i].text));
  }
  out.close();
}

TleSet example_tle() {
  return {"Example target location errors", {25.0, 0.1, 0.0, 0.1, 15.0, 0.0, 0.0, 0.0, 0.0}};
}

void write_tle_file(platform::FileTable& files, const std::string& path, const TleSet& tle) {
  TextOut out(files, path);
  out.line(tle.title);
  for (std::size_t row = 0; row < 3; ++row) {
    platform::PrintedLine line;
    for (std::size_t col = 0; col < 3; ++col) line.number(tle.values[3 * row + col]);
    out.line(line);
  }
  out.close();
}

}  // namespace examplegen
