// clsInputTorvaTrajFile: one data file of the simulation's format, open for
// reading (ASCII or binary form) or for writing (ASCII form), together with
// what was read from it: title, acronyms, current record, minimum and maximum
// of every variable, run and group numbers, acronym definitions.
//
// The format (written by WriteHeaderInfo/WriteRecord, read by ReadHeader and
// the record readers):
//   line 1   "1" + title                     (binary form: 100-byte title)
//   line 2   " 0   0   N "                    (binary: three 4-byte integers)
//   acronyms in 16-character fields, five a line
//   records  values "###0.0000000" at columns 1, 17, 33, 49, 65, five a line
// Every line ends in CR LF. The reader takes the ASCII form item by item, so
// the columns play no part there; values are rounded to single precision and
// held as double. In the binary form ReadNextRecord and ReadDataRecord both
// read 4-byte little-endian singles (widened to double), so one binary file
// gives the same numbers to every reader. A stat file (StatFile) carries a
// run and a group number after the N values of each record.
//
// Failures: each procedure traps its run-time errors, shows the error box
//   prefix + number + " " + description + "\r" + "In module " + member
// (prefix "Error # " or " Error # " as listed per member) through the UI
// service and returns normally with what it holds. Properties used with an
// index outside their range throw platform::RunError (9) to their caller.
//
// The file is opened on a free number of the program's file table, so
// "close all files" closes it too; the object notices (RunError 52 in the box
// of the member that next uses the file) and Rewind or OpenFile open it again.
//
// Indexes of variables run from 1 to N; 0 names no variable. File positions
// count bytes from 1 and are 64-bit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/acronym_list.h"
#include "datafiles/ascii_record.h"
#include "datafiles/plain_record_scan.h"
#include "platform/file_table.h"
#include "platform/run_error.h"
#include "platform/runtime.h"

namespace datafiles {

// The most variables a file of the format holds (its header's count).
inline constexpr int kMaxVariables = 32767;

class clsInputTorvaTrajFile {
 public:
  explicit clsInputTorvaTrajFile(platform::Runtime rt);
  ~clsInputTorvaTrajFile();  // closes the file
  clsInputTorvaTrajFile(const clsInputTorvaTrajFile&) = delete;
  clsInputTorvaTrajFile& operator=(const clsInputTorvaTrajFile&) = delete;

  // --- opening, closing, positions -------------------------------------
  // Reading: header and the minimum and maximum pass, leaving the file at its
  // first record. Writing: creates or empties the file. An empty name reopens
  // the previous one. A file that cannot be opened keeps what was read from
  // the previous one (the new name is stored).
  void OpenFile(const std::string& filename, bool openRead);
  void CloseFile();  // what was read stays; nothing happens when none is open
  // Back to the first record (reads the header again; keeps the minimum and
  // maximum tables and the definitions when the header is the same).
  void Rewind();
  // Title, N and acronyms from the start of the file. A count outside
  // 0..32767 is refused with the box and leaves N at 0, and so is a binary
  // file where nothing settles where its first record begins (RunError 63
  // "the first record of <file> cannot be found: " and the two starts as
  // file positions, "; the file is not read"; binary_records_start.h).
  // The end of the file right after the last acronym ends it (a file
  // without records); an end before all N acronyms shows one box and
  // leaves the rest empty.
  void ReadHeader();
  // True when only blanks and line ends remain (ASCII) or fewer bytes than a
  // whole record (binary: a short tail is never read as a record), and once
  // the file was refused for changing while it was read (see RecordFault).
  // With no file open: error box, then true.
  bool atEnd();
  std::int64_t GetFilePosition();         // 0 after a failure
  void SetFilePosition(std::int64_t pos);
  // The file's last-modified time differs from the one taken when it was
  // opened or named. A file that no longer exists: box, false.
  bool FileChanged();

  // --- header ----------------------------------------------------------
  const std::string& filename() const { return file_name_; }
  // Stores the name (and the date of an existing file); opens nothing.
  void filename(const std::string& fn);
  const std::string& FileTitle() const { return title_; }
  void FileTitle(const std::string& val) { title_ = val; }
  std::int16_t NumAcros() const { return static_cast<std::int16_t>(n_); }
  // Sets N and resizes the acronyms and current values, keeping entries.
  // RunError 9 below 0, 6 above 32767.
  void NumAcros(int val);
  std::string Acronym(int index) const;                // empty outside 1..N
  void Acronym(int index, const std::string& value);   // index 0..N, else RunError 9
  std::int16_t TimeAcro() const { return static_cast<std::int16_t>(time_acro_); }
  // Trims `acro` in place; the first acronym exactly equal (case included), else -1.
  std::int16_t GetAcroPos(std::string& acro);
  std::int16_t GetAcroPos(const std::string& acro);  // same, caller's text left alone
  // Clear the list, then add acronyms 1..N in file order.
  void ListAcronyms_ListBox(AcronymList& lstBox);
  void ListAcronyms_ComboBox(AcronymList& cb);

  // --- records ---------------------------------------------------------
  // The next record into the current values. With nothing left that makes
  // a record (ASCII: nothing but blanks and line ends; binary: fewer bytes
  // than a record) it changes nothing and shows no box, so a caller that
  // reads on at the end keeps the values it last held.
  //
  // A record the reader refuses shows the box with the file's name, the
  // record's number (from 1 for the first record), what is wrong and where
  // (the variable's acronym and its column), and leaves RecordFault set:
  //   - an item that is no number (RunError 13) or too large (6), e.g.
  //     "abc", "NaN", "-inf", "1e400", or a decimal comma ("2,5" in a record
  //     whose items are otherwise separated by blanks): the rest of the
  //     record is read all the same, so the next record is read in step; the
  //     bad value keeps the previous record's;
  //   - ASCII, a record the end of the file cuts (62): "the file ends inside
  //     record R of FILE, after M of its N values"; and one whose last value
  //     (or a comma after it) the file's end follows with no blank or line
  //     end between, as the end may cut that value ("6.2" of "6.25"): "the
  //     file may end inside record R of FILE: its last value, at ..., has
  //     no line end after it";
  //   - binary, a NaN or an infinity (13), named with its bytes; the value
  //     keeps the previous record's. Finite values of any size are values.
  // A refused record's box is shown once in the program's run for the file
  // as it is (UiService::message_box_once): the open-time pass shows the
  // first refused record's, and a later reading of that record or of
  // another refused one, by this object or another one, shows none.
  // Records are counted in items, never in lines: values spread over lines
  // in any way, or separated by commas, read as the writer's layout.
  void ReadNextRecord();
  // The same with no end test (a read past the end shows the box), and value
  // i copied into v[i] for i = 1..N; v[0] is not touched. A v shorter than
  // N + 1 gets the values that fit, then the box.
  void ReadDataRecord(std::vector<double>& v);
  void CopyData(std::vector<double>& data);  // values 1..N into data[1..N]
  double value(int index) const;             // 0 outside 1..N
  void value(int index, double val);         // box "Index out of bounds in set value" outside 1..N
  double MinVal(int index) const;            // -1 and 0 give 0; outside -1..N RunError 9
  double MaxVal(int index) const;
  // Records the open-time pass read after the first one.
  std::int32_t NumEntries() const { return num_entries_; }
  // Stat files: the most records carrying one run number (first record not counted).
  std::int32_t NumStages() const { return num_stages_; }
  bool StatFile() const { return stat_file_; }
  void StatFile(bool value) { stat_file_ = value; }
  std::int32_t Run() const { return run_; }
  void Run(std::int32_t val) { run_ = val; }
  std::int32_t Group() const { return group_; }
  void Group(std::int32_t val) { group_ = val; }
  bool isSeparator() const { return true; }

  // The first record the reader refused (see ReadNextRecord) since the file
  // was opened, as its box described it; number 0 when none. The open-time
  // pass reads every record, so a damaged file is known from OpenFile on;
  // Rewind keeps what it found when the header reads the same.
  //
  // A binary file whose length leaves a short tail after its last whole
  // record (fewer bytes than a record) is no damaged file: the whole
  // records are read, and the open-time pass shows a warning box, once in
  // the program's run for the file as it is, that names the file and says
  // how many bytes of how many the cut record has. A file with a refused
  // record is not read, cut or not: it gets no such warning.
  //
  // A file that changes while it is read (cut short, rewritten, grown since
  // it was opened or rewound) is refused in the same way, with RunError 62:
  // the reader looks when it meets the end of the file, a read comes up
  // short or it refuses a record, and the open-time pass when it ends (its
  // threads included). The member that noticed shows its box; the pass over
  // the file is over.
  struct RefusedRecord {
    int number = 0;           // RunError number
    std::string description;  // names the file, the record and the item
  };
  const RefusedRecord& RecordFault() const { return record_fault_; }
  // Why the last OpenFile for reading (or Rewind) could not read the file
  // whole, as the first box it showed described it: the file could not be
  // opened, its header was refused (a count outside 0..32767, a binary file
  // whose first record cannot be found, acronyms cut short) or the
  // open-time pass failed. Number 0 when none of these; a refused record
  // is RecordFault.
  const RefusedRecord& OpenFault() const { return open_fault_; }
  // Whether the file was refused for changing while it was read, since it
  // was opened or rewound: how many records it holds is not known.
  bool ChangedWhileRead() const { return changed_while_read_; }

  // How the open-time pass shares a large ASCII file's plain records out
  // among threads (plain_record_scan.h). Tests take that road on small files.
  void SetPlainScanPlan(const PlainScanPlan& plan) { scan_plan_ = plan; }
  // How long (ns) before the open-time pass the file must have last changed,
  // its bytes or its status, for the pass to be remembered (RecallPass): a
  // file changed later may change again within the same tick of the file
  // system's clock, unseen by its state. 2 s; tests take 0 to have a file
  // just written remembered.
  void SetSettleTime(std::int64_t ns) { settled_ns_ = ns; }

  // --- writing ---------------------------------------------------------
  // A failure of OpenFile for writing, WriteHeaderInfo, WriteRecord or the
  // CloseFile of the file being written (its last flush: 61 "Disk full")
  // shows the member's box like any other and marks the file as cut.
  // WriteFailed tells it until the next OpenFile for writing; RequireWritten
  // then throws platform::ReportedError (the box said it), so that a pass
  // ends on its error path instead of going on with a cut file.
  bool WriteFailed() const { return write_failure_.has_value(); }
  void RequireWritten() const;

  void WriteHeaderInfo();
  // The file being written, for a pass that writes lines of its own after
  // the header. RunError 52 when it is no longer open, 54 when it is not
  // open for writing.
  platform::File& WritingFile() { return writing_file(); }
  // Writes current values 1..N as one record. A value exactly 16 characters
  // wide never fuses with the next: the next one starts on a new line at its
  // own column. Refuses a record with a non-finite value with its box (the
  // format has no text for it) and writes nothing of it.
  void WriteRecord();

  // --- definitions (HEAD.ASC, doc.asc) -----------------------------------
  // Does nothing for an empty name or no such file. Lines after the first
  // that begins with "*": in lines of 29 characters or more, the acronym in
  // columns 13-20 gets the text from column 28 on.
  void RecallHeaderFile(const std::string& HeaderFileName);
  // Lines whose columns 1-4 hold a number: name in columns 6-25 (cut before
  // " int"), text in columns 26-79. A name without small letters describes
  // name+"1", name+"2", name+"3"; texts of one acronym are joined by CR LF.
  void RecallDocumentationFile(const std::string& HeaderFileName);
  std::string Definition(int index) const;  // 0..N, else RunError 9
  const std::string& HeaderFileName() const { return header_file_name_; }
  bool HeaderFileOpen() const { return header_file_open_; }

  // Whether the held file is in the binary form.
  bool IsBinary() const { return binary_; }

 private:
  // Acronyms 1..N, in file order.
  std::vector<std::string> listed_acronyms() const;

  enum class Access { None, Read, Write };

  // The file this object opened; RunError 52 when it is no longer open on
  // our number ("close all files" closed it behind our back).
  platform::File& held_file();
  bool holds(platform::File& f) const;
  platform::File& reading_file();  // also RunError 54 unless open for reading
  platform::File& writing_file();  // also RunError 54 unless open for writing
  void close_held() noexcept;          // quietly: the destructor's
  void close_held_reporting();         // RunError when the last bytes of a written file are lost
  // Remembers the first failure of a write member (its box is shown).
  void note_write(std::optional<platform::RunError> failure);
  // Opens `file_name_` in `mode`, on our previous number when `same_number`
  // and that number is free, else on a free one.
  void open_held(platform::OpenMode mode, bool same_number);

  // The header's token reader: the next run of characters other than blank,
  // tab, CR and LF, after the separators before it. RunError 62 when the
  // file ends before a token.
  std::string next_token(platform::File& f);
  // Binary form: from the end of the last acronym to the first record
  // (binary_records_start.h). Where nothing settles where it begins,
  // RunError 63 naming the file and the two starts, and no variables.
  void skip_binary_header_end(platform::File& f);
  void read_header_body();
  // The open-time pass: minimum and maximum of every variable, record and
  // stage counts; leaves the file at its first record.
  void GetMaxMin();
  // The rest of the open-time pass, from the read position after the first
  // record, by several threads: true when the rest was all plain records
  // and the tables, counts and current values are as one pass leaves them.
  bool take_rest_in_parallel(platform::File& f);
  // Opening again the file the pass last read, unchanged since (its whole
  // state: identity, size, times of change, the status's included; changed
  // well before that pass began): what the pass found, without reading it
  // again. A refused record's box is not shown again; the boxes of other
  // failures of the pass are.
  bool RecallPass();
  // A box about the file as it was opened, shown once in the program's run.
  void show_once(const std::string& what, const std::string& text, int style, const std::string& title = {});
  // A refused record's box, `e` from refused_record.
  void show_refused(const char* prefix, const platform::RunError& e, const char* member);
  // The open-time pass of a binary file: the warning box for a tail too
  // short for a record, unless a record was refused.
  void show_short_tail();
  bool at_end_of(platform::File& f);
  // One record into the current values (and into copy_to[1..N] when given).
  // `stop_at_end`: a file with nothing left that makes a record reads
  // nothing, quietly (else RunError 62); an ASCII one that ends inside the
  // record refuses it. A record the reader refuses gives its RunError
  // number, put in words only where needed (refused_record): a damaged file
  // may hold millions. 0 for a record read whole; other failures throw
  // RunError.
  int take_record(platform::File& f, bool stop_at_end, std::vector<double>* copy_to);
  // ReadNextRecord and ReadDataRecord: take_record in the member's box,
  // with a refused record's box in words.
  void read_record(const char* prefix, const char* member, bool stop_at_end, std::vector<double>* copy_to);
  // Both give the RunError number of a refused record, 0 for one read whole,
  // and note why in refusal_. At the end of the file (binary: fewer bytes
  // left than a record), `stop_at_end` reads nothing and gives 0; without
  // it the values before the end are read and RunError 62 follows.
  int read_binary_values(platform::File& f, bool stop_at_end, std::vector<double>* copy_to);
  // The bytes of a record that the end of the file cut (`got` of them).
  int short_binary_read(platform::File& f, std::size_t got, bool stop_at_end, std::vector<double>* copy_to);
  // The first `whole` values of record_buffer_ into the current values (and copy_to).
  int convert_binary_values(int whole, std::vector<double>* copy_to);
  int read_ascii_values(platform::File& f, bool stop_at_end, std::vector<double>* copy_to);
  // The record just refused with RunError `number`: the error whose
  // description names the file, the record, what is wrong and where; the
  // first one since the file was opened becomes RecordFault.
  platform::RunError refused_record(platform::File& f, int number);
  // The place `index` of a record: "variable XIMP (column 3)", or in a stat
  // file "the run number (column N + 1)" and "the group number (column N + 2)".
  std::string place_in_record(int index) const;
  // Refuses the file when its bytes are no longer those it was opened with
  // (size, modification time, identity; not a change of status alone).
  void require_same_bytes(platform::File& f);
  // The same, and the name still leads to the file: checked where the
  // reading meets the end of the file and where the open-time pass ends.
  void require_unchanged(platform::File& f);
  [[noreturn]] void refuse_changed_file();
  // The number of the record that begins at `start`, counted from the first.
  std::int64_t record_number_at(platform::File& f, std::int64_t start);
  void read_binary_trailer(platform::File& f, bool stop_at_end);
  std::int64_t record_bytes() const;  // bytes of one binary record
  std::int16_t find_acronym(const std::string& acro) const;
  void size_tables(int n);
  void clear_definitions();
  void fill_missing_definitions();

  platform::Runtime rt_;
  std::string file_name_;
  std::int64_t file_date_ = 0;
  int handle_ = 0;                  // the file number last taken; 0 before the first open
  platform::File* file_ = nullptr;  // the file we opened on handle_, to tell it from a later one
  std::uint64_t checked_at_ = ~std::uint64_t{0};  // the file table's changes() when file_ was found open
  std::string file_path_;           // its path and mode, as the table holds them
  platform::OpenMode file_mode_ = platform::OpenMode::Input;
  Access access_ = Access::None;
  bool binary_ = false;
  std::int64_t binary_length_ = 0;  // bytes of the binary file, taken when it is opened
  std::optional<platform::names::FileState> opened_state_;  // the file as it was opened for reading
  bool changed_while_read_ = false;     // refused for it since
  bool header_ok_ = false;          // the last header reading ran to its end
  std::string title_;
  int n_ = 0;
  std::vector<std::string> acronyms_ = std::vector<std::string>(1);  // 0..N
  std::vector<std::string> definitions_;                             // 0..N once a header is read
  std::vector<double> values_ = std::vector<double>(1, 0.0);         // 0..N
  std::vector<double> min_;                                          // 0..N once a header is read
  std::vector<double> max_;
  std::int32_t run_ = 0;
  std::int32_t group_ = 0;
  bool stat_file_ = false;
  int time_acro_ = 0;
  bool header_file_open_ = false;
  std::string header_file_name_;
  RefusedRecord record_fault_;
  RefusedRecord open_fault_;  // OpenFault
  // Notes a failure of OpenFile for reading or Rewind, unless one is noted already.
  void note_open_fault(const std::optional<platform::RunError>& failure);
  // Why the record last refused was refused, for its words.
  struct Refusal {
    // OpenValue: the end of the file follows the last value with no line end.
    enum class Cause { Item, Cut, OpenValue, Value } cause = Cause::Item;
    int index = 0;            // the place of the bad item or value, or of the first one missing (1..)
    std::uint32_t bits = 0;   // Value: the binary value's bytes
  };
  Refusal refusal_;
  struct PassMemory {
    std::string path;
    platform::names::FileState state;
    bool stat_file = false;
    std::vector<std::string> acronyms;
    std::vector<double> min, max, values;
    std::int32_t run = 0, group = 0, entries = 0, stages = 0;
    RefusedRecord fault;
    std::vector<std::string> boxes;  // of failures other than a refused record
  };
  std::optional<PassMemory> pass_memory_;
  std::int64_t settled_ns_ = 2'000'000'000;  // SetSettleTime
  std::int64_t first_record_ = 0;  // file position of the first record
  // The number (from 1) of the record at the read position, and of the one
  // being read; 0 when not known, after SetFilePosition.
  std::int64_t next_record_number_ = 0;
  std::int64_t record_number_ = 0;
  std::int64_t refused_at_ = 0;  // where the record last refused begins
  std::uint64_t checked_reads_ = ~std::uint64_t{0};  // the file's disk_reads() when its bytes were last found the same
  std::int32_t num_entries_ = 0;
  std::int32_t num_stages_ = 0;
  std::vector<unsigned char> record_buffer_;  // one binary record
  AsciiRecord ascii_record_;                  // one ASCII record's items
  PlainScanPlan scan_plan_ = DefaultPlainScanPlan();
  std::vector<double> plain_record_;          // a stat file's record, taken in place
  std::string record_text_;                   // one record's lines, for the writer
  std::optional<platform::RunError> write_failure_;  // the first failed write since OpenFile for writing
};

// Raises the record the reader refused (RecordFault), if any, as a RunError
// with its description, so that a pass over the file ends through its own
// error path instead of going on with a damaged record.
void RaiseRecordFault(const clsInputTorvaTrajFile& file);

}  // namespace datafiles
