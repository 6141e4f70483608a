#include "drawing/merge.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "drawing/drawing_reader.h"
#include "drawing/overlay_tags.h"
#include "drawing/segment_line.h"
#include "platform/file_table.h"
#include "platform/number_pattern.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"
#include "platform/printed_line.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace drawing {

namespace {

enum class Chain { Deterministic, Ellipse, Contour };

using Box = bool OverlayTicks::*;

struct NameRule {
  Chain chain;
  std::string_view tag;
  Box own;
  std::vector<Box> later;
  const char* output;
};

using T = OverlayTicks;
const NameRule kNameRules[] = {
    {Chain::Deterministic, kTagDataImpacts, &T::chkDataFileImp,
     {&T::chkDataFileTT, &T::chkTorFileImp, &T::chkTorFileTT}, "Swp_Mer1.TMP"},
    {Chain::Deterministic, kTagDataTraces, &T::chkDataFileTT, {&T::chkTorFileImp, &T::chkTorFileTT}, "Swp_Mer2.TMP"},
    {Chain::Deterministic, kTagTableImpacts, &T::chkTorFileImp, {&T::chkTorFileTT}, "Swp_Mer3.TMP"},
    {Chain::Ellipse, kTagDataImpacts, &T::chkDataFileImp, {&T::chkDataFileTT, &T::chkDataFileEE}, "Swp_Mer1.TMP"},
    {Chain::Ellipse, kTagDataTraces, &T::chkDataFileTT, {&T::chkDataFileEE}, "Swp_Mer2.TMP"},
    {Chain::Contour, kTagDataImpacts, &T::chkDataFileImp,
     {&T::chkDataFileTT, &T::chkTorFileImp, &T::chkTorFileTT, &T::chkTrajTraces, &T::chkDataFileBC}, "Swp_Mer1.TMP"},
    {Chain::Contour, kTagDataTraces, &T::chkDataFileTT,
     {&T::chkTorFileImp, &T::chkTorFileTT, &T::chkTrajTraces, &T::chkDataFileBC}, "Swp_Mer2.TMP"},
    {Chain::Contour, kTagTableImpacts, &T::chkTorFileImp,
     {&T::chkTorFileTT, &T::chkTrajTraces, &T::chkDataFileBC}, "Swp_Mer3.TMP"},
    {Chain::Contour, kTagTableTraces, &T::chkTorFileTT, {&T::chkTrajTraces, &T::chkDataFileBC}, "Swp_Mer4.TMP"},
    {Chain::Contour, kTagDuvoTraces, &T::chkTrajTraces, {&T::chkDataFileBC}, "Swp_Mer5.TMP"},
};

Chain chain_of(const MergeSettings& s) {
  if (s.DeterministicCase) return Chain::Deterministic;
  return s.EllipseRun ? Chain::Ellipse : Chain::Contour;
}

constexpr std::string_view kSettingPattern = " ##; -##;0";
constexpr std::string_view kTicSettingPattern = " ##########.##0; -##########.##0";
constexpr const char* kFirstFileError = "*** ERROR READING THE FIRST FILE ***";
constexpr const char* kSecondFileError = "*** ERROR READING THE SECOND FILE ***";
constexpr const char* kTerminated = "*** PROGRAM TERMINATED ***";

// Shows the merge's read-failure box and ends the program.
[[noreturn]] void read_failure(platform::Runtime rt, const char* which) {
  rt.ui.message_box(std::string(which) + "\r" + kTerminated, platform::mb::kOkOnly);
  platform::end_program(rt.files, 1);
}

// Reads one segment, its values taken to single precision; any failure is
// the merge's read failure of that input.
template <class Read>
auto or_read_failure(platform::Runtime rt, const char* which, Read&& read) {
  try {
    return read();
  } catch (const platform::RunError&) {
    read_failure(rt, which);
  }
}

void to_single(SegmentRecord& r) {
  for (double* v : {&r.type, &r.colour, &r.npts, &r.fill, &r.px, &r.py, &r.P1, &r.P2, &r.P3, &r.Rot}) {
    *v = platform::to_single(*v);
  }
}

// Copies the segments of one input while the counter is below the cap.
void copy_segments(platform::Runtime rt, DrawingReader& reader, const char* which, platform::File& out,
                   ReferenceForm reference, int& counter) {
  while (counter < kMaxMergedSegments) {
    const std::optional<Segment> segment = or_read_failure(rt, which, [&]() -> std::optional<Segment> {
      if (reader.AtEnd()) return std::nullopt;
      Segment s = reader.ReadSegment();
      to_single(s.record);
      return s;
    });
    if (!segment) return;
    ++counter;
    platform::print_line(out, FixedSegmentLine(counter, segment->record, reference));
    for (const std::string& line : segment->text_lines) platform::print_line(out, line);
    for (const std::string& line : segment->data_lines) platform::print_line(out, line);
  }
}

void read_title_and_frame(DrawingReader& reader, DrawingHeader& header) {
  reader.ReadTitle(header);
  reader.ReadFrameLine(header);
  for (double* v : {&header.xmax, &header.xmin, &header.ymax, &header.ymin}) *v = platform::to_single(*v);
}

}  // namespace

std::string MergeOutputName(const MergeSettings& settings, std::string_view tag) {
  const Chain chain = chain_of(settings);
  for (const NameRule& rule : kNameRules) {
    if (rule.chain != chain || rule.tag != tag || !(settings.ticks.*rule.own)) continue;
    const bool later_ticked =
        std::any_of(rule.later.begin(), rule.later.end(), [&](Box b) { return settings.ticks.*b; });
    return later_ticked ? rule.output : kMergedDrawingName;
  }
  return kMergedDrawingName;
}

std::string MergeDrawingFiles(platform::Runtime rt, const std::string& overlay, const std::string& base,
                              std::string_view tag, const MergeSettings& settings) {
  const std::string output = MergeOutputName(settings, tag);
  platform::OpenedFile overlay_file(rt.files, overlay, platform::OpenMode::Input);
  platform::OpenedFile base_file(rt.files, base, platform::OpenMode::Input);
  platform::OpenedFile out_file(rt.files, output, platform::OpenMode::Output);
  DrawingReader over(overlay_file.file(), overlay);
  DrawingReader under(base_file.file(), base);
  platform::File& out = out_file.file();

  DrawingHeader top, bottom;
  read_title_and_frame(over, top);
  const std::array<std::int32_t, 4> flags = over.SettingsIntegers(top);
  read_title_and_frame(under, bottom);

  platform::print_line(out, bottom.title);
  const ReferenceForm reference = flags[0] != 0 ? kSevenDecimals : kThreeDecimals;
  std::string frame_line;
  for (double v : {std::max(top.xmax, bottom.xmax), std::min(top.xmin, bottom.xmin), std::max(top.ymax, bottom.ymax),
                   std::min(top.ymin, bottom.ymin)}) {
    frame_line += platform::format_field(v, reference.pattern, reference.width);
  }
  for (std::size_t i = 0; i < 3; ++i) frame_line += platform::format_field(flags[i], kSettingPattern, 3);
  if (flags[0] != 1) frame_line += platform::format_field(flags[3], kTicSettingPattern, 15);
  platform::print_line(out, frame_line);

  or_read_failure(rt, kFirstFileError, [&] { over.ReadHeadings(top); });
  platform::print_line(out, top.heading1);
  platform::print_line(out, top.heading2);
  under.ReadHeadings(bottom);

  int counter = 0;
  copy_segments(rt, over, kFirstFileError, out, reference, counter);
  copy_segments(rt, under, kSecondFileError, out, reference, counter);
  out_file.close();
  return output;
}

}  // namespace drawing
