#include "drawing/point_table.h"

#include <vector>

#include "drawing/drawing_reader.h"
#include "drawing/overlay_tags.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/number_pattern.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"
#include "platform/printed_line.h"
#include "platform/run_error.h"

namespace drawing {

namespace {

constexpr int kBlockPoints = 150;
constexpr std::string_view kCoordinatePattern = "0.#######0";

struct OverlayStyle {
  std::string_view tag;
  const char* fragment;
  std::string_view middle;
  std::string_view tail;
  bool pivot_from_block;  // traces: the block's first point; impacts: the template's
};

constexpr OverlayStyle kStyles[] = {
    {kTagDataImpacts, "Swp_ImpX.asc", "  17      16  ", "  2  0  0  0", false},
    {kTagTableImpacts, "Swp_Imp.asc", "  17      10  ", "  3  0  0  0", false},
    {kTagDataTraces, "Swp_TTX.asc", "  20      5  ", "  0  0  1  0", true},
    {kTagTableTraces, "Swp_TT.asc", "  20      3  ", "  0  0  1  0", true},
    {kTagDuvoTraces, "Swp_TTM.asc", "  20      3  ", "  0  0  1  0", true},
};

const OverlayStyle* style_of(std::string_view tag) {
  for (const OverlayStyle& s : kStyles) {
    if (s.tag == tag) return &s;
  }
  return nullptr;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::vector<std::string_view> blank_separated_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

float single(std::string_view word) { return static_cast<float>(platform::to_single(platform::leading_number(word))); }

struct TablePoint {
  float x = 0, y = 0;
};
using Block = std::vector<TablePoint>;

// The blocks of a point table whose two header lines have been read.
std::vector<Block> read_blocks(platform::File& file) {
  std::vector<Block> blocks;
  do {
    Block& block = blocks.emplace_back();
    while (static_cast<int>(block.size()) < kBlockPoints && !platform::only_blanks_remain(file)) {
      const std::string line = platform::read_line(file);
      const std::vector<std::string_view> words = blank_separated_words(line);
      if (words.empty()) continue;
      if (words[0] == "*") break;
      block.push_back({single(words[0]), words.size() > 1 ? single(words[1]) : 0.0f});
    }
  } while (!platform::only_blanks_remain(file));
  return blocks;
}

std::string coordinate(float v) { return platform::format_pattern(v, kCoordinatePattern); }

std::string general(double v, platform::Precision p) { return platform::general_number(v, p); }

}  // namespace

DrawingTemplate ReadDrawingTemplateHeader(platform::FileTable& files, const std::string& base) {
  platform::OpenedFile in(files, base, platform::OpenMode::Input);
  DrawingReader reader(in.file(), base);
  DrawingTemplate t;
  for (std::string& line : t.TemplateHeader) line = reader.ReadLine();
  return t;
}

std::optional<std::string> FragmentNameOfTag(std::string_view tag) {
  const OverlayStyle* s = style_of(tag);
  if (!s) return std::nullopt;
  return std::string(s->fragment);
}

std::string ConvertTableToDrawing(platform::FileTable& files, const DrawingTemplate& tmpl, const std::string& table,
                                  std::string_view tag) {
  const OverlayStyle* style = style_of(tag);
  if (!style) {
    throw platform::RunError(platform::err::kInvalidCall,
                             "Invalid procedure call or argument: unknown overlay tag \"" + std::string(tag) + "\"");
  }
  const std::vector<std::string_view> template_words = blank_separated_words(tmpl.TemplateHeader[4]);
  if (template_words.size() < 7) {
    throw platform::RunError(platform::err::kTypeMismatch,
                             "Type mismatch: the first segment line of the template holds fewer than seven words");
  }
  const TablePoint template_pivot{single(template_words[5]), single(template_words[6])};

  std::vector<Block> blocks;
  {
    platform::OpenedFile in(files, table, platform::OpenMode::Input);
    platform::read_line(in.file());
    platform::read_line(in.file());
    blocks = read_blocks(in.file());
  }

  platform::OpenedFile out(files, style->fragment, platform::OpenMode::Output);
  for (int i = 0; i < 4; ++i) platform::print_line(out.file(), tmpl.TemplateHeader[static_cast<std::size_t>(i)]);

  TablePoint first_point;  // the first point of the last block that had one
  int number = 1;
  for (const Block& block : blocks) {
    if (!block.empty()) first_point = block.front();
    const TablePoint pivot = style->pivot_from_block ? first_point : template_pivot;
    const int n = static_cast<int>(block.size());
    platform::PrintedLine line;
    line.spc(4).text(general(number, platform::Precision::Double)).text(style->middle);
    line.text(general(n, platform::Precision::Double)).text("   0     ");
    line.text(general(pivot.x, platform::Precision::Single)).spc(13);
    line.text(general(pivot.y, platform::Precision::Single)).text(style->tail);
    platform::print_line(out.file(), line);

    for (std::size_t first = 0; first < block.size(); first += 3) {
      platform::PrintedLine points;
      points.spc(7);
      for (std::size_t k = first; k < block.size() && k < first + 3; ++k) {
        if (k > first) points.spc(2);
        points.text(coordinate(block[k].x)).spc(2).text(coordinate(block[k].y));
      }
      platform::print_line(out.file(), points);
    }
    ++number;
  }
  out.close();
  return style->fragment;
}

}  // namespace drawing
