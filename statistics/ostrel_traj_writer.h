// clsOutputOstrelTraj: writes trajectory data as a text file in the Ostrel
// trajectory format, the second format beside the simulation's own:
//
//   " " title
//   " " RunNumber          (printed form: " 3 ")
//   " " NumAcros
//   " " NumEvents
//   " " event name         one line per event 1..NumEvents
//   " " name1<pad 33>,name2<pad 33>,...nameN<pad 33>,
//   unit1<pad 33>,...unitN<pad 33>,                  (no leading blank)
//   " " v1    ,v2    ,...vN    ,                     one line per event 0..NumEvents
// Each name and unit is padded with blanks to 33 characters; values 1..N-1
// take the pattern "###0.0000000", value N the printed form of a double, and
// every value is followed by four blanks and a comma. With NumAcros 0 every
// line holds the one field of index 0. Lines end in CR LF.
//
// Calling order: NumAcros and NumEvents (each drops what its arrays held; the
// value table exists once both are set, made by whichever is set last while
// the other is not 0), then the title, run number, names, units, event names
// and values; OpenFile; WriteHeader; WriteRecord; CloseFile.
//
// Failures are platform::RunError to the caller: writing before OpenFile
// (52), an index outside the arrays or an array not yet made (9), a name or
// unit longer than 33 characters (5), a Run or Group outside the 16-bit range,
// a count of 32767 or a value that is not finite (6). The writers check
// everything before they write, so a refused call leaves the file as it was.
// Run, Group and StatFile are stored only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class FileTable;
}

namespace statistics {

class clsOutputOstrelTraj {
 public:
  explicit clsOutputOstrelTraj(platform::FileTable& files) : files_(files) {}
  ~clsOutputOstrelTraj();  // closes the output file quietly; CloseFile reports a failed last flush
  clsOutputOstrelTraj(const clsOutputOstrelTraj&) = delete;
  clsOutputOstrelTraj& operator=(const clsOutputOstrelTraj&) = delete;

  void Acronym(std::int16_t index, const std::string& name);
  void CloseFile();
  void EventName(std::int16_t index, const std::string& name);
  void Group(std::int32_t value);
  void NumAcros(std::int16_t n);
  std::int16_t NumAcros() const { return num_acros_; }
  void NumEvents(std::int16_t n);
  // Takes a free file number and creates the file (an existing one is
  // replaced); a file still open from before is closed first.
  void OpenFile(const std::string& file_name);
  void Run(std::int32_t value);
  void RunNumber(std::int16_t n) { run_number_ = n; }
  void StatFile(bool value) { stat_file_ = value; }
  void Title(const std::string& text) { title_ = text; }
  void Units(std::int16_t index, const std::string& text);
  // The value of variable `index` at event `event_number`.
  void value(std::int16_t event_number, std::int16_t index, double v);
  void WriteHeader();
  void WriteRecord();

 private:
  platform::FileTable& files_;
  std::vector<std::string> names_;        // 0..NumAcros once NumAcros is set
  std::vector<std::string> units_;        // 0..NumAcros
  std::vector<std::string> event_names_;  // 0..NumEvents once NumEvents is set
  std::vector<double> values_;            // (table_vars_+1) x (table_events_+1), variable-major
  int table_vars_ = -1;                   // -1: no value table yet
  int table_events_ = -1;
  std::string title_;
  std::int16_t num_acros_ = 0;
  std::int16_t run_ = 0;
  std::int16_t group_ = 0;
  std::int16_t num_events_ = 0;
  std::int16_t run_number_ = 0;
  int file_number_ = 0;  // 0: no file open
  bool stat_file_ = false;

  void make_table(int vars, int events);
  double& cell(int event_number, int index);
  int open_file_number() const;  // RunError 52 when no file is open
};

}  // namespace statistics
