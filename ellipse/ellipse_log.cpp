#include "ellipse/ellipse_log.h"

#include "ellipse/ellipse_context.h"
#include "ellipse/form_switches.h"
#include "ellipse/icons.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/quoted_record.h"
#include "platform/read_failure.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

#include <utility>

namespace ellipse {

namespace {

// The log file open on `opened` for a scope: closed however the reading
// ends; a log being written reaches its name only through close().
struct OpenLog {
  OpenLog(platform::FileTable& table, int opened) : files(table), number(opened) {}
  ~OpenLog() { files.abandon(number); }
  void close() { files.close(std::exchange(number, 0)); }
  platform::File& file() { return files.get(number); }
  platform::FileTable& files;
  int number;
};

// The value after the first "=" of a key line, rounded half to even; 0 without "=".
int key_value(const std::string& item) {
  const std::string text = platform::trim(item);
  const auto eq = text.find('=');
  if (eq == std::string::npos) return 0;
  return platform::round_to_int32(platform::leading_number(text.substr(eq + 1)));
}

void write_item(platform::File& f, const std::string& text) { platform::QuotedRecord().str(text).write_to(f); }

}  // namespace

void SetAcroFromLogFile(EllipseContext& ctx, const std::string& box, const std::string& acronym, std::string& name,
                        int& position) {
  datafiles::clsInputTorvaTrajFile& input = ctx.InputTrajFile();
  std::string text = acronym;
  const int pos = input.GetAcroPos(text);
  if (pos == -1) {
    name.clear();
    position = 0;
    ctx.form.SetText(box, "");
  } else {
    position = pos;
    name = input.Acronym(pos);
    ctx.form.SetText(box, name);
  }
}

bool Recall(EllipseContext& ctx, const std::string& path) {
  EllipseState& s = ctx.state;
  ElipForm& form = ctx.form;
  s.DapFlag = s.ImpactFlag = s.TrajectoryFlag = 0;
  // A log that cannot be opened is named in the error report.
  OpenLog log(ctx.files, platform::open_for_reading(ctx.files, path));
  platform::File& f = log.file();
  const std::string line1 = platform::to_upper(platform::read_line(f));
  if (line1.find("ELLIPSE") == std::string::npos) {
    ctx.ui.beep();
    ctx.ui.message_box("Error in Log File", platform::mb::kOkOnly | platform::mb::kExclamation, "Module Recall");
    return false;
  }
  datafiles::clsInputTorvaTrajFile& input = ctx.InputTrajFile();
  const std::string data_file = platform::read_string_item(f);
  input.filename(data_file);
  input.OpenFile(data_file, true);
  FormAcronymList list(form);
  input.ListAcronyms_ListBox(list);
  input.RecallHeaderFile(platform::read_string_item(f));

  for (int i = 1; i <= 7; ++i)
    SetAcroFromLogFile(ctx, kColumnBoxes[i], platform::read_string_item(f), s.AcroName[i], s.AcroPos[i]);
  const std::string count_column = platform::read_string_item(f);
  const bool has_count = !count_column.empty();
  if (has_count) SetAcroFromLogFile(ctx, ctl::txtNum, count_column, s.AcroName[kNumColumn], s.AcroPos[kNumColumn]);
  form.SetEnabled(ctl::cmdNum, has_count);
  form.SetEnabled(ctl::txtNum, has_count);
  form.SetText(ctl::txtEllip, platform::read_string_item(f));

  if (line1.find("ELLIPSE2") != std::string::npos) {
    s.DapFlag = key_value(platform::read_string_item(f));
    s.ImpactFlag = key_value(platform::read_string_item(f));
    s.TrajectoryFlag = key_value(platform::read_string_item(f));
  }

  if (!platform::only_blanks_remain(f)) {
    const std::string polar = platform::trim(platform::read_string_item(f));
    const auto eq = polar.find('=');
    s.PolarFlag = eq != std::string::npos && platform::iequals(platform::trim(polar.substr(eq + 1)), "True");
    form.SetEnabled("mnuICON1", true);
    for (int slot = 1; slot <= kSlotCount && !platform::only_blanks_remain(f); ++slot) {
      const std::string icon_file = platform::read_string_item(f);
      const int icon_number = platform::read_int16_item(f);
      s.IconMag[slot] = platform::read_number_item(f);
      if (slot > 1) s.IconMag[slot] = s.IconMag[1];
      for (int k = 1; k <= 3; ++k) s.IconFlags[slot][k] = platform::read_int16_item(f);

      form.SetText(slot_control("lblIcnFName", slot), icon_file);
      ListIcons(ctx, slot);
      s.IconNum[slot] = icon_number;
      form.SetText(slot_control("txticmag", slot), platform::general_number(s.IconMag[slot], platform::Precision::Double));
      if (slot == 1) {
        form.SetEnabled("mnuICON1", true);
        form.SetEnabled("mnuICON2", true);
      }
      if (slot == 2) form.SetEnabled("mnuICON3", true);
      form.SetText(slot_control("txtIcSig", slot), s.IconFlags[slot][1] != 0 ? "Y" : "N");
      form.SetText(slot_control("txticAng", slot), s.IconFlags[slot][2] != 0 ? "Y" : "N");
      form.SetText(slot_control("txtcen", slot), s.IconFlags[slot][3] == 1 ? "Mean" : "Aimpoint");
      std::string name;
      if (FindIconName(ctx, slot, s.IconNum[slot], name)) form.SetText(slot_control("cboIcon", slot), platform::trim(name));
      SetIconEnabled(form, slot, true);
    }
  }
  SetIconSelFromCombos(ctx);
  return true;
}

void WriteLogFile(EllipseContext& ctx, const std::string& path) {
  EllipseState& s = ctx.state;
  const auto [date, time] = ctx.now();
  OpenLog log(ctx.files, ctx.files.open_free(path, platform::OpenMode::Output));
  platform::File& f = log.file();
  platform::QuotedRecord().str("ELLIPSE2").str(date).str(time).write_to(f);
  datafiles::clsInputTorvaTrajFile& input = ctx.InputTrajFile();
  write_item(f, input.filename());
  write_item(f, input.HeaderFileName());
  for (int i = 1; i <= 8; ++i) write_item(f, ctx.form.Text(kColumnBoxes[i]));
  write_item(f, ctx.form.Text(ctl::txtEllip));
  write_item(f, "DAP=" + std::to_string(s.DapFlag));
  write_item(f, "IMPACT=" + std::to_string(s.ImpactFlag));
  write_item(f, "TRAJECTORY=" + std::to_string(s.TrajectoryFlag));
  write_item(f, std::string("Polar=") + (s.PolarFlag ? "True" : "False"));
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!(s.IconNum[slot] > 0 && s.IconSel[slot])) continue;
    write_item(f, ctx.form.Text(slot_control("lblIcnFName", slot)));
    platform::QuotedRecord().integer(s.IconNum[slot]).write_to(f);
    platform::QuotedRecord().number(s.IconMag[slot]).write_to(f);
    for (int k = 1; k <= 3; ++k) platform::QuotedRecord().integer(s.IconFlags[slot][k]).write_to(f);
  }
  log.close();
}

}  // namespace ellipse
