#include "statistics/vesk_log_restore.h"

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "statistics/impact_file.h"
#include "statistics/vesk_main_window.h"

namespace statistics {

namespace {

enum class Reader { StartUp, OpenLogCommand };

// The hourglass while a header file loads, back to the default however the
// loading ends.
class BusyPointer {
 public:
  explicit BusyPointer(platform::UiService& ui) : ui_(ui) { ui_.set_busy(true); }
  ~BusyPointer() { ui_.set_busy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  platform::UiService& ui_;
};

// A TLE name that a listing of files and folders answers with "." names no
// file at all: an empty name, or one that names a folder's contents.
bool tle_name_is_blank(const std::string& name) {
  if (name.empty() || name == ".") return true;
  const char last = name.back();
  return (last == '/' || last == '\\') && platform::names::folder_exists(name);
}

class LogRestore {
 public:
  LogRestore(frmVESKMain& form, Reader reader)
      : f_(form), s_(form.state()), ui_(form.rt().ui), files_(form.rt().files), reader_(reader) {}

  void run(const std::string& path) {
    try {
      files_.close(kLogFileNumber);
      stage("Error Reading VESK.LOG File", "Read Error");
      s_.LogFileName = reader_ == Reader::OpenLogCommand ? choose_log_file() : path;
      files_.open(kLogFileNumber, s_.LogFileName, platform::OpenMode::Input);
      restore();
    } catch (const std::exception& e) {
      if (IsDialogCancel(e))
        files_.close_all();
      else
        refuse();
    }
  }

 private:
  void stage(std::string text, std::string title) {
    text_ = std::move(text);
    title_ = std::move(title);
  }

  // Ends the restore with the stage message.
  void refuse() {
    files_.close_all();
    ui_.beep();
    ui_.message_box(text_, platform::mb::kExclamation, title_);
  }

  platform::File& log() { return files_.get(kLogFileNumber); }

  // The value of the next key and value pair.
  std::string next_value() {
    platform::read_string_item(log());
    return platform::read_string_item(log());
  }

  std::string choose_log_file() {
    auto& dlg = f_.dlgFileOpen;
    dlg.Set({.Filter = "LOG (*.LOG)|*.LOG|All Files (*.*)|*.*",
             .DefaultExt = "LOG",
             .FileName = "VESK.LOG",
             .Flags = platform::fd::kFileMustExist | platform::fd::kPathMustExist | platform::fd::kHideReadOnly,
             .CancelError = true});
    dlg.ShowOpen(ui_);
    return dlg.FileName;
  }

  void restore() {
    s_.LogTag = platform::read_string_item(log());
    if (s_.LogTag != "VESK") {
      stage("Invalid VESK.LOG File:  " + s_.LogFileName, "Error Reading Input File");
      refuse();
      return;
    }
    s_.SweepFileName = next_value();
    if (s_.SweepFileName.empty() || !platform::names::exists(s_.SweepFileName)) {
      stage("Invalid SWEEP File     " + s_.SweepFileName + "\r" + "File Does Not Exist", "Error Reading Input File");
      refuse();
      return;
    }
    f_.lblRange.Caption = next_value();
    f_.lblAngle.Caption = next_value();
    platform::read_string_item(log());
    const int order = platform::read_int16_item(log());
    if (next_value() == "Y")
      restore_tcon_mode();
    else
      restore_statistic_mode();

    f_.lblSWEEPFilename.Caption = s_.SweepFileName;
    stage("SWEEP File Does Not Exist", "Error Reading Input File");
    open_impact_file(order);
    f_.fraRangeAngle.Enabled = true;
    f_.cmdRun.Enabled = true;
    f_.cmdRange.Enabled = true;
    f_.cmdAngle.Enabled = true;
    f_.lblRange.Enabled = true;
    f_.lblAngle.Enabled = true;
    f_.mnuOpenHeader.Enabled = true;
    f_.mnuSaveLogFile.Enabled = true;
    f_.mnuSaveLogFileAs.Enabled = true;
    f_.fraLogFile.Visible = true;
    f_.lblLogFile.Caption = s_.LogFileName;
    restore_header();
  }

  void restore_statistic_mode() {
    f_.chkTCONInput.SetValue(0);
    f_.fraStatisticalAnalysis.Enabled = true;
    f_.optStatAnalysis.for_each([](OptionButton& b) { b.Enabled = true; });

    const std::string statistic = next_value();
    if (statistic == "CEP") {
      s_.StatisticIndex = 7;
      const std::string percent = next_value();
      f_.optStatAnalysis(7).SetValue(true);
      f_.txtCEPPercent.Visible = f_.txtCEPPercent.Enabled = true;
      f_.lblCEPPercent.Visible = f_.lblCEPPercent.Enabled = true;
      f_.txtCEPPercent.Text = percent;
    } else {
      for (int index = 1; index <= 6; ++index) {
        if (f_.optStatAnalysis(index).Caption == statistic) {
          f_.optStatAnalysis(index).SetValue(true);
          s_.StatisticIndex = index;
          break;
        }
      }
    }

    const bool smoothing = next_value() == "Y";
    f_.chkSmoothing.Enabled = true;
    f_.chkSmoothing.SetValue(smoothing ? 1 : 0);
    s_.SmoothingFlag = smoothing;
    if (smoothing) s_.SmoothingMode = 1;
  }

  void restore_tcon_mode() {
    s_.TconMode = true;
    f_.fraStatisticalAnalysis.Enabled = false;
    f_.optStatAnalysis.for_each([](OptionButton& b) { b.Enabled = false; });
    f_.txtCEPPercent.Enabled = false;
    f_.lblCEPPercent.Enabled = false;
    f_.chkSmoothing.Enabled = false;
    f_.chkTLE.Visible = f_.chkTLE.Enabled = true;
    f_.fraTLEFile.Visible = false;
    f_.fraXYTraces.Visible = f_.fraXYTraces.Enabled = true;

    const bool use_tle = next_value() == "Y";
    f_.chkTCONInput.SetValue(1);
    if (!use_tle) {
      f_.chkTLE.SetValue(0);
      f_.mnuOpenTLE.Enabled = false;
      f_.fraTLEFile.Enabled = false;
      f_.fraTLEFile.Visible = false;
    } else {
      s_.TleFlag = true;
      files_.close(kTleFileNumber);
      // Ticking the box runs its handler, which asks for a TLE file.
      f_.chkTLE.SetValue(1);
      f_.mnuOpenTLE.Enabled = true;
      f_.fraTLEFile.Visible = f_.fraTLEFile.Enabled = true;
      f_.lblTLEFilename.Enabled = true;
      f_.lblTLEFilenameTitle.Enabled = true;
      f_.lblName_TLE.Enabled = true;
      f_.lblTitle_TLE.Enabled = true;
      s_.TleFileName = next_value();
      f_.lblTLEFilename.Caption = s_.TleFileName;
      if (tle_name_is_blank(s_.TleFileName)) {
        ui_.beep();
        ui_.message_box("TLE File Does Not Exist", platform::mb::kExclamation, "File Read Error");
      } else {
        // Stays open until the restore ends.
        files_.open(kTleFileNumber, s_.TleFileName, platform::OpenMode::Input);
        f_.lblTLEFilenameTitle.Caption = platform::read_line(files_.get(kTleFileNumber));
      }
    }
    f_.lblXTrace.Caption = next_value();
    f_.lblYTrace.Caption = next_value();
  }

  void open_impact_file(int order) {
    auto& input = f_.InputTrajFile();
    if (reader_ == Reader::OpenLogCommand) input.CloseFile();
    OpenImpactReader(input, s_.SweepFileName);
    if (reader_ == Reader::StartUp) f_.lblSWEEPFilenameTitle.Caption = input.FileTitle();
    input.ListAcronyms_ListBox(f_.lstAcros);
    input.ListAcronyms_ListBox(f_.lstAlphaAcros);
    // An empty list (the impact file could not be read) fails here.
    f_.lstAcros.SetListIndex(0);
    if (reader_ == Reader::OpenLogCommand) f_.lstAlphaAcros.SetListIndex(0);
    // An order other than 1 or 2 names no option and fails here.
    f_.optAcroOrder(order).SetValue(true);
    f_.optAcroOrder(1).Visible = true;
    f_.optAcroOrder(2).Visible = true;
  }

  void restore_header() {
    const std::string header = next_value();
    if (platform::iequals(header, "NONE")) {
      if (reader_ == Reader::StartUp) {
        f_.lblAcroDef.Caption = kOpenHeaderPrompt;
      } else {
        f_.fraHeader.Visible = false;
        f_.lblAcroDef.Caption = "";
      }
      files_.close_all();
      return;
    }
    if (header.empty() || !platform::names::exists(header)) {
      s_.HeaderFileOk = false;
      stage("Invalid HEAD.ASC File     " + header + "\r" + "File Does Not Exist", "Error Reading Input File");
      refuse();
      return;
    }

    s_.HeaderFileOk = true;
    files_.close(kHeaderFileNumber);
    stage("Read Error", "Error Reading Header File");
    s_.LogHeaderFile = header;
    if (reader_ == Reader::OpenLogCommand) f_.fraHeader.Visible = true;
    f_.lblAcroDef.Visible = true;
    f_.lblAcroDef.Caption = s_.LogHeaderFile;
    auto& input = f_.InputTrajFile();
    {
      BusyPointer busy(ui_);
      input.RecallHeaderFile(s_.LogHeaderFile);
    }
    // Whatever the header gave, the restore ends here: a header that loads
    // nothing is reported once, never loaded again.
    files_.close_all();
    if (reader_ == Reader::StartUp && !input.HeaderFileOpen())
      ui_.message_box("Error in Header File", platform::mb::kExclamation, "Read Error");
  }

  frmVESKMain& f_;
  accuracy::RunState& s_;
  platform::UiService& ui_;
  platform::FileTable& files_;
  Reader reader_;
  std::string text_, title_;
};

}  // namespace

void ReadLogFile(frmVESKMain& form, const std::string& path) { LogRestore(form, Reader::StartUp).run(path); }

void OpenLogFile(frmVESKMain& form) { LogRestore(form, Reader::OpenLogCommand).run(std::string()); }

}  // namespace statistics
