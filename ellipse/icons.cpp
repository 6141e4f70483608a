#include "ellipse/icons.h"

#include <optional>
#include <vector>

#include "ellipse/ellipse_context.h"
#include "ellipse/ellipse_geometry.h"
#include "ellipse/ellipse_records.h"
#include "ellipse/form_switches.h"
#include "ellipse/working_directory.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace ellipse {

namespace {

constexpr int kTestFileNo = 30;
constexpr int kIconNameWidth = 15;

std::vector<std::string> split_single_blanks(const std::string& line) {
  std::vector<std::string> pieces(1);
  for (char c : line) {
    if (c == ' ')
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

struct Header {
  int number = 0;
  std::string name;
  int lines = 0;
};

Header read_header(platform::File& f) {
  const std::vector<std::string> p = split_single_blanks(platform::read_line(f));
  if (p.size() < 3) throw platform::RunError(platform::err::kSubscript);
  return {platform::round_to_int16(platform::leading_number(p[1])), p[2],
          platform::round_to_int16(platform::leading_number(p.back()))};
}

std::string fixed_width(const std::string& name) {
  std::string s = name.substr(0, kIconNameWidth);
  s.resize(kIconNameWidth, ' ');
  return s;
}

void set_toggle(EllipseContext& ctx, int slot, int flag, const char* stem, const char* on, const char* off) {
  int& value = ctx.state.IconFlags[slot][flag];
  value = value != 0 ? 0 : 1;
  ctx.form.SetText(slot_control(stem, slot), value != 0 ? on : off);
}

}  // namespace

void ReadIconScale(const std::string& line) {
  std::string s = platform::to_upper(platform::trim(line));
  if (!s.empty() && s[0] == 'C') s[0] = ' ';
  if (split_single_blanks(s).size() < 3) throw platform::RunError(platform::err::kSubscript);
}

IconLookup IconFind(EllipseContext& ctx, int slot, int wanted) {
  IconLookup result;
  const int number = kTestFileNo + slot;
  ctx.files.close(number);
  if (slot < 1 || slot > kSlotCount) return result;
  try {
    ctx.files.open(number, ctx.form.Text(slot_control("lblIcnFName", slot)), platform::OpenMode::Input);
    platform::File& f = ctx.files.get(number);
    Header h = read_header(f);
    ReadIconScale(platform::read_line(f));
    result.found = true;
    while (h.number != wanted) {
      for (int i = 0; i < h.lines; ++i) platform::read_line(f);
      h = read_header(f);
      ReadIconScale(platform::read_line(f));
    }
    result.name = h.name;
    result.lines = h.lines;
  } catch (const platform::RunError&) {
    result.found = false;
  }
  return result;
}

bool FindIconName(EllipseContext& ctx, int slot, int wanted, std::string& name) {
  const IconLookup lookup = IconFind(ctx, slot, wanted);
  if (lookup.found) name = fixed_width(lookup.name);
  return lookup.found;
}

void ListIcons(EllipseContext& ctx, int slot) {
  const std::string combo = slot_control("cboIcon", slot);
  std::string name;
  for (int k = 1; FindIconName(ctx, slot, k, name); ++k) {
    if (k == 1) {
      ctx.form.IconList[slot].clear();
      ctx.form.SetText(combo, name);
      ctx.state.IconNum[slot] = 1;
    }
    ctx.form.IconList[slot].push_back(name);
  }
}

void LoadIconFile(EllipseContext& ctx, int slot) {
  EllipseState& s = ctx.state;
  s.IconSlot = slot;
  platform::FileDialogRequest request;
  request.title = "Open An Icon File";
  request.filter = "All Files (*.*)|*.*|Icon Files (*.icn)|*.icn|ASCII Files (*.asc)|*.asc|Dat Files (*.dat)|*.dat";
  request.filter_index = 2;
  request.file_name = "icon.icn";
  request.initial_dir = s.WorkingDirectory;
  request.flags = platform::fd::kHideReadOnly | platform::fd::kFileMustExist;
  request.change_directory = true;
  auto back_to_working_directory = [&] {
    try {
      platform::names::set_current_dir(s.WorkingDirectory);
    } catch (const platform::RunError&) {
    }
    ctx.ui.set_busy(false);
  };
  try {
    if (slot != 1) ctx.ui.set_busy(true);
    const std::optional<std::string> path = ctx.ui.open_file_dialog(request);
    if (!path) {
      back_to_working_directory();
      return;
    }
    if (slot == 1) ctx.ui.set_busy(true);
    ctx.files.open(kTestFileNo, *path, platform::OpenMode::Input);
    ctx.files.close(kTestFileNo);
    s.IconFileNo = kTestFileNo + slot;
    SetIconEnabled(ctx.form, slot, true);
    ctx.form.SetText(slot_control("lblIcnFName", slot), *path);
    ctx.files.close(s.IconFileNo);
    s.IconMag[slot] = 1;
    ctx.form.SetText(slot_control("txticmag", slot), "1");
    s.IconFlags[slot] = kIconFlagsAtStart;
    ctx.form.SetText(slot_control("txtIcSig", slot), "Y");
    ctx.form.SetText(slot_control("txticAng", slot), "N");
    ctx.form.SetText(slot_control("txtcen", slot), "Mean");
    ctx.files.open(s.IconFileNo, *path, platform::OpenMode::Input);
    s.IconSel[slot] = true;
    s.IconNum[slot] = slot == 2 ? 0 : 1;
    ListIcons(ctx, slot);
    if (slot == 1) ctx.form.SetEnabled("mnuICON2", true);
    if (slot == 2) ctx.form.SetEnabled("mnuICON3", true);
  } catch (const platform::RunError&) {
    ctx.files.close(kTestFileNo);
  }
  back_to_working_directory();
}

void ChooseIcon(EllipseContext& ctx, int slot, int index) {
  const auto& list = ctx.form.IconList[slot];
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  ctx.state.IconNum[slot] = index + 1;
  ctx.form.ChooseComboText(slot_control("cboIcon", slot), list[static_cast<std::size_t>(index)]);
}

void ToggleSigmas(EllipseContext& ctx, int slot) { set_toggle(ctx, slot, 1, "txtIcSig", "Y", "N"); }
void ToggleAngle(EllipseContext& ctx, int slot) { set_toggle(ctx, slot, 2, "txticAng", "Y", "N"); }
void ToggleCentre(EllipseContext& ctx, int slot) { set_toggle(ctx, slot, 3, "txtcen", "Mean", "Aimpoint"); }

bool SetIconSelFromCombos(EllipseContext& ctx) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (ctx.form.Text(slot_control("cboIcon", slot)) != kRequired) ctx.state.IconSel[slot] = true;
  }
  return true;
}

int CheckIcon(EllipseContext& ctx, int slot) {
  if (ctx.state.IconNum[slot] == 0) return 1;
  IconFind(ctx, slot, ctx.state.IconNum[slot]);
  return 0;  // placed whether the lookup finds the icon or not
}

void PlaceAllIcons(EllipseContext& ctx) {
  if (ctx.state.IconSel[1] && CheckIcon(ctx, 1) == 0) PlaceIcons(ctx, 1);
}

void PlaceIcons(EllipseContext& ctx, int slot) {
  EllipseState& s = ctx.state;
  drawing::SegmentTable& seg = s.Seg;
  OpenTmpForInput(ctx);
  const bool turned = ctx.form.Text("txticAng1") == "Y";
  int count = 0;
  for (;;) {
    s.CurrentMag = static_cast<float>(s.IconMag[slot]);
    const EllipseRecord r = ReadEllipseRecord(ctx, true, slot, count);
    if (r.at_end || count > kMaxIconRecords) break;
    if (seg.SegCount + 1 >= drawing::SegmentTable::kLastRow) break;  // table full: no more icons
    seg.SegCount += 1;
    const double rotation = turned ? r.angle_rad / kDegToRad : 0;
    drawing::AddSegment(seg, kIconRowType, 1, r.x, r.y, s.CurrentMag, s.CurrentMag, count, rotation, {r.x}, {r.y}, 0);
    seg.SegLast = seg.SegCount;
    s.IconNumRec[count] = s.IconNum[slot];
    s.IconRotRec[count] = rotation;
  }
}

}  // namespace ellipse
