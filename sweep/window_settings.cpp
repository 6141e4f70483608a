#include "sweep/window_settings.h"

#include <QGroupBox>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"
#include "platform/printed_line.h"
#include "platform/read_failure.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/write_failure.h"
#include "sweep/frm_sweep1.h"
#include "sweep/frm_sweep2b.h"
#include "sweep/sweep_program.h"

namespace sweep {

namespace {

using platform::widgets::CheckBox;
using platform::widgets::FieldLabel;

// --- writing -------------------------------------------------------------------

class SettingsWriter {
 public:
  SettingsWriter(platform::FileTable& files, const std::string& name) : file_(files, name, platform::OpenMode::Output) {}

  void line(const std::string& text) { platform::print_line(file_.file(), text); }
  void line(const char* text) { line(std::string(text)); }
  void line(const QString& text) { line(text_of(text)); }
  // "Key=1" when the box is ticked (any value but 0), else "Key=0"; true when ticked.
  bool key(const std::string& key, const CheckBox* box) {
    const bool ticked = box->Value() != 0;
    line(key + (ticked ? "=1" : "=0"));
    return ticked;
  }
  void key_with_file(const std::string& key, const CheckBox* box, const FieldLabel* file) {
    if (this->key(key, box)) line(file->Caption());
  }
  void printed_flag(int value) { line(platform::printed_number(value)); }
  void close() { file_.close(); }

 private:
  platform::OpenedFile file_;
};

void write_or_report(SweepProgram& program, const char* name, const char* procedure,
                     const std::function<void(SettingsWriter&)>& write) {
  try {
    SettingsWriter out(program.files, name);
    write(out);
    out.close();
  } catch (const platform::WriteError& e) {
    // Settings that cannot be remembered do not stop the run. The last line
    // says which file, or for one that could not be made, its folder and
    // the system's reason.
    program.ui.message_box(platform::error_box_text("Error # ", e, procedure) + "\r" + platform::write_failure_detail(e),
                           platform::mb::kExclamation);
  } catch (const platform::RunError& e) {
    program.ui.message_box(platform::error_box_text("Error # ", e, procedure), platform::mb::kExclamation);
  }
}

void write_traces_and_tle(SettingsWriter& out, frmSweep2B& w) {
  out.line(w.lblXTrace->Caption());
  out.line(w.lblYTrace->Caption());
  if (out.key("TLE", w.chkTLE)) {
    out.line(w.lblTLEFileName->Caption());
    out.line(w.lblTLETitleName->Caption());
  }
}

// --- reading -------------------------------------------------------------------

// The lines of a settings file; next() raises RunError 62 past the end.
class SettingsReader {
 public:
  SettingsReader(platform::FileTable& files, const std::string& name)
      : files_(files), number_(files.open_free(name, platform::OpenMode::Input)) {}
  ~SettingsReader() { files_.close(number_); }
  bool at_end() { return files_.get(number_).at_eof(); }
  std::string next() { return platform::read_line(files_.get(number_)); }

 private:
  platform::FileTable& files_;
  int number_;
};

// The flag of a key line is its last character, read as a number.
int flag_value(const std::string& line) {
  if (line.empty()) return 0;
  const char flag = line.back();
  return flag >= '0' && flag <= '9' ? flag - '0' : 0;
}

bool flag_is_one(const std::string& line) { return !line.empty() && line.back() == '1'; }

bool contains(const std::string& line, const char* key) { return line.find(key) != std::string::npos; }

// The first key of `keys` that occurs in the line, or -1.
int key_of(const std::string& line, std::initializer_list<const char*> keys) {
  int index = 0;
  for (const char* key : keys) {
    if (contains(line, key)) return index;
    ++index;
  }
  return -1;
}

void restore_data_file(SettingsReader& in, const std::string& line, CheckBox* box, FieldLabel* file) {
  if (!flag_is_one(line)) {
    box->SetValue(flag_value(line));
    return;
  }
  box->SetValue(1);
  file->SetCaption(qtext(in.next()));
}

void restore_window1(SettingsReader& in, frmSweep1& w) {
  while (!in.at_end()) {
    const std::string line = in.next();
    switch (key_of(line, {"TorFileImp", "DataFileImp", "TorFileTT", "DataFileTT", "DataFileRM"})) {
      case 0: w.chkTorFileImp->SetValue(flag_value(line)); break;
      case 1: restore_data_file(in, line, w.chkDataFileImp, w.lblIPDataFN); break;
      case 2: w.chkTorFileTT->SetValue(flag_value(line)); break;
      case 3: restore_data_file(in, line, w.chkDataFileTT, w.lblTTDFN); break;
      case 4: restore_data_file(in, line, w.chkDataFileRM, w.lblRMODFN); break;
      default: break;
    }
  }
}

// The TLE line after the trace names: "TLE=1" ticks the box and names the file
// and its title; another TLE flag sets the box; a line without "TLE" is
// dropped (and for the error ellipses leaves the box as it is, too).
void restore_tle(SettingsReader& in, frmSweep2B& w) {
  const std::string line = in.next();
  if (!contains(line, "TLE")) return;
  if (!flag_is_one(line)) {
    w.chkTLE->SetValue(flag_value(line));
    return;
  }
  w.chkTLE->SetValue(1);
  w.lblTLEFileName->SetCaption(qtext(in.next()));
  w.lblTLETitleName->SetCaption(qtext(in.next()));
}

// An azimuth or dive name ending in a capital X (trailing blanks dropped) is in degrees.
void restore_unit(const std::string& name, UnitLabel* unit, int& degrees) {
  const std::string trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
  const bool in_degrees = !trimmed.empty() && trimmed.back() == 'X';
  unit->SetCaption(in_degrees ? "deg" : "rad");
  degrees = in_degrees ? 1 : 0;
}

void restore_error_ellipses(SettingsReader& in, frmSweep2B& w) {
  w.chkErrorEllips->SetValue(1);
  w.lblXTrace->SetCaption(qtext(in.next()));
  w.lblYTrace->SetCaption(qtext(in.next()));
  restore_tle(in, w);
}

void restore_delivery_accuracy(SettingsReader& in, frmSweep2B& w, SweepState& state) {
  w.chkDAErrorEll->SetValue(1);
  w.lblXTrace->SetCaption(qtext(in.next()));
  w.lblYTrace->SetCaption(qtext(in.next()));
  restore_tle(in, w);
  for (platform::widgets::TextBox* text : {w.txtTargetRadius, w.txtGranularity, w.txtPCCE, w.txtPCEE}) {
    text->SetText(qtext(in.next()));
  }
  w.lblSpeed->SetCaption(qtext(in.next()));
  const std::string azimuth = in.next();
  w.lblAzim->SetCaption(qtext(azimuth));
  restore_unit(azimuth, w.lblAzimUnits, state.AzimuthDegrees);
  const std::string dive = in.next();
  w.lblDive->SetCaption(qtext(dive));
  restore_unit(dive, w.lblDiveUnits, state.DiveDegrees);
  const std::string impact = in.next();
  if (contains(impact, "DAImpact")) w.chkDAImpact->SetValue(flag_value(impact));
  w.txtGESIGMA->SetText(qtext(in.next()));
}

void restore_statistics(SettingsReader& in, frmSweep2B& w) {
  w.chkBouCon->SetValue(1);
  std::string line = in.next();
  if (contains(line, "YES")) {
    const std::string option = in.next();
    for (int i = 1; i <= 7; ++i) {
      if (!contains(option, std::to_string(i).c_str())) continue;
      w.optStatAnalysis[i]->SetValue(true);
      if (i == 7) w.txtCEPPercent->SetText(qtext(in.next()));
      break;
    }
    line = in.next();
  }
  // A check box value is a 16-bit integer: anything beyond is an overflow.
  w.chkSmoothing->SetValue(platform::round_to_int16(platform::leading_number(line)));
  if (contains(in.next(), "1")) {
    w.chkBiVar->SetValue(1);
    w.lblBivCEPX->SetCaption(qtext(in.next()));
    w.lblBivCEPY->SetCaption(qtext(in.next()));
    w.txtCEPPercent->SetText(qtext(in.next()));
  } else {
    w.chkBiVar->SetValue(0);
  }
}

void restore_window2(SettingsReader& in, frmSweep2B& w, SweepState& state) {
  while (!in.at_end()) {
    const std::string line = in.next();
    const int key = key_of(line, {"TorFileImp", "DataFileImp", "TrajTraces", "TorFileTT", "DataFileTT", "ErrorEllips",
                                  "DAErrorEll", "DataFileEE", "BouCon", "DataFileBC", "DataFileRM"});
    const bool one = flag_is_one(line);
    switch (key) {
      case 0: w.chkTorFileImp->SetValue(flag_value(line)); break;
      case 1: restore_data_file(in, line, w.chkDataFileImp, w.lblIPDataFN); break;
      case 2: w.chkTrajTraces->SetValue(flag_value(line)); break;
      case 3: w.chkTorFileTT->SetValue(flag_value(line)); break;
      case 4: restore_data_file(in, line, w.chkDataFileTT, w.lblTTDFN); break;
      case 5: one ? restore_error_ellipses(in, w) : w.chkErrorEllips->SetValue(flag_value(line)); break;
      case 6: one ? restore_delivery_accuracy(in, w, state) : w.chkDAErrorEll->SetValue(flag_value(line)); break;
      case 7: restore_data_file(in, line, w.chkDataFileEE, w.lblEEDFN); break;
      case 8: one ? restore_statistics(in, w) : w.chkBouCon->SetValue(flag_value(line)); break;
      case 9: restore_data_file(in, line, w.chkDataFileBC, w.lblBCDFN); break;
      case 10: restore_data_file(in, line, w.chkDataFileRM, w.lblRMODFN); break;
      default: break;
    }
  }
}

void preset_delivery_accuracy(frmSweep2B& w) {
  w.txtTargetRadius->SetText("5");
  w.txtGranularity->SetText("0.9");
  w.txtPCCE->SetText("50");
  w.txtPCEE->SetText("50");
  w.txtGESIGMA->SetText("4");
}

}  // namespace

void WriteSweepF1Log(SweepProgram& program) {
  frmSweep1& w = program.Sweep1();
  write_or_report(program, kSweepF1LogName, "WriteSweepF1Log", [&](SettingsWriter& out) {
    out.key("TorFileImp", w.chkTorFileImp);
    out.key_with_file("DataFileImp", w.chkDataFileImp, w.lblIPDataFN);
    out.key("TorFileTT", w.chkTorFileTT);
    out.key_with_file("DataFileTT", w.chkDataFileTT, w.lblTTDFN);
    out.key_with_file("DataFileRM", w.chkDataFileRM, w.lblRMODFN);
  });
}

void WriteSweepF2Log(SweepProgram& program) {
  frmSweep2B& w = program.Sweep2B();
  write_or_report(program, kSweepF2LogName, "WriteSweepF2Log", [&](SettingsWriter& out) {
    out.key("TorFileImp", w.chkTorFileImp);
    out.key_with_file("DataFileImp", w.chkDataFileImp, w.lblIPDataFN);
    out.key("TrajTraces", w.chkTrajTraces);
    out.key("TorFileTT", w.chkTorFileTT);
    out.key_with_file("DataFileTT", w.chkDataFileTT, w.lblTTDFN);
    if (out.key("ErrorEllips", w.chkErrorEllips)) write_traces_and_tle(out, w);
    if (out.key("DAErrorEll", w.chkDAErrorEll)) {
      write_traces_and_tle(out, w);
      for (const auto* text : {w.txtTargetRadius, w.txtGranularity, w.txtPCCE, w.txtPCEE}) out.line(text->Text());
      for (const FieldLabel* name : {w.lblSpeed, w.lblAzim, w.lblDive}) out.line(name->Caption());
      out.key("DAImpact", w.chkDAImpact);
      out.line(w.txtGESIGMA->Text());
    }
    out.key_with_file("DataFileEE", w.chkDataFileEE, w.lblEEDFN);
    if (out.key("BouCon", w.chkBouCon)) {
      for (int i = 1; i <= 7; ++i) {
        if (!w.optStatAnalysis[i]->Value()) continue;
        out.line("UniVar=YES");
        out.printed_flag(i);
        if (i == 7) out.line(w.txtCEPPercent->Text());
        break;
      }
      out.printed_flag(w.chkSmoothing->Value());
      out.printed_flag(w.chkBiVar->Value());
      if (w.chkBiVar->Value() == 1) {
        out.line(w.lblBivCEPX->Caption());
        out.line(w.lblBivCEPY->Caption());
        out.line(w.txtCEPPercent->Text());
      }
    }
    out.key_with_file("DataFileBC", w.chkDataFileBC, w.lblBCDFN);
    out.key_with_file("DataFileRM", w.chkDataFileRM, w.lblRMODFN);
  });
}

void LoadLogSettings(SweepProgram& program, const std::string& window) {
  if (window != "Sweep1" && window != "Sweep2B") return;
  const bool window1 = window == "Sweep1";
  try {
    platform::names::set_current_dir(program.state.WorkingDirectory);
  } catch (const platform::RunError&) {
    // a working folder that is gone: the files are looked for where we are
  }
  const char* name = window1 ? kSweepF1LogName : kSweepF2LogName;
  if (!platform::names::file_exists(platform::names::cur_dir_path(name))) {
    if (!window1) preset_delivery_accuracy(program.Sweep2B());
    return;
  }
  bool opened = false;
  try {
    SettingsReader in(program.files, name);
    opened = true;
    try {
      if (window1) {
        restore_window1(in, program.Sweep1());
      } else {
        restore_window2(in, program.Sweep2B(), program.state);
      }
    } catch (const platform::RunError& e) {
      // A file that ends inside a block keeps what was restored so far.
      if (e.number() != platform::err::kInputPastEnd) throw;
    }
  } catch (const platform::RunError& e) {
    std::string text = platform::error_box_text("Error # ", e, "LoadLogSettings");
    if (!opened) text += "\r" + platform::unread_file_detail(platform::names::cur_dir_path(name));
    program.ui.message_box(text, platform::mb::kExclamation);
  }
}

}  // namespace sweep
