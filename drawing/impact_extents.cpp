#include "drawing/impact_extents.h"

#include <cmath>
#include <cstdint>

#include "datafiles/torva_traj_file.h"
#include "platform/file_table.h"

namespace drawing {

namespace {

constexpr double kRadiansPerDegree = 0.0174532925199;

struct AimPoint {
  bool taken = false;
  float x = 0, y = 0;
};

AimPoint aim_point_in_file(float r, float a, const ExtentSettings& s) {
  if (!s.PolarFlag) return {true, r, a};
  if (r < 0) return {};
  const float angle = s.AngleDegrees == 1 ? static_cast<float>(a * kRadiansPerDegree) : a;
  return {true, static_cast<float>(r * std::cos(static_cast<double>(angle))),
          static_cast<float>(r * std::sin(static_cast<double>(angle)))};
}

AimPoint aim_point(float r, float a, const ExtentSettings& s) {
  AimPoint p = aim_point_in_file(r, a, s);
  if (s.MirrorY) p.y = -p.y;
  return p;
}

}  // namespace

int GetImpactExtents(platform::Runtime rt, const std::string& data_file, const ExtentSettings& settings, Frame& frame) {
  datafiles::clsInputTorvaTrajFile reader(rt);
  // The reader traps its own failures; an open that failed adds no file to
  // the program's table, and leaves the frame alone.
  const std::size_t open_before = rt.files.open_count();
  reader.OpenFile(data_file, true);
  if (rt.files.open_count() <= open_before) return 0;

  const int range_pos = reader.GetAcroPos(settings.RangeAcronym);
  const int angle_pos = reader.GetAcroPos(settings.AngleAcronym);
  int taken = 0;
  Frame f = frame;
  while (!reader.atEnd()) {
    const std::int64_t before = reader.GetFilePosition();
    reader.ReadNextRecord();
    // A record the reader could not read leaves its position where it was;
    // stop rather than ask again for ever.
    if (reader.GetFilePosition() <= before) break;
    const AimPoint p =
        aim_point(static_cast<float>(reader.value(range_pos)), static_cast<float>(reader.value(angle_pos)), settings);
    if (!p.taken) continue;
    if (taken == 0) {
      f = {p.x, p.x, p.y, p.y};
    } else {
      if (p.x > static_cast<float>(f.xmax)) f.xmax = p.x;
      if (p.x < static_cast<float>(f.xmin)) f.xmin = p.x;
      if (p.y > static_cast<float>(f.ymax)) f.ymax = p.y;
      if (p.y < static_cast<float>(f.ymin)) f.ymin = p.y;
    }
    ++taken;
  }
  reader.CloseFile();
  frame = f;
  return taken;
}

}  // namespace drawing
