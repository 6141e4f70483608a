// clsInputTorvaTrajFile: opening, closing and rewinding, the header, file
// positions and the acronym table. Records are in torva_traj_records.cpp,
// writing in torva_traj_writer.cpp, definitions in acronym_definitions.cpp.
#include "datafiles/torva_traj_file.h"

#include <array>
#include <optional>

#include "datafiles/binary_records_start.h"
#include "datafiles/error_trap.h"
#include "datafiles/little_endian.h"
#include "platform/file_names.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/run_error.h"

namespace datafiles {

namespace {

using platform::RunError;
namespace err = platform::err;

constexpr std::size_t kBinaryTitleBytes = 100;

bool is_separator(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Why the first record of a binary file is not looked for further: the two
// starts that nothing tells apart, as file positions (the file's first byte
// is byte 1), and what became of the file.
std::string unsettled_start_text(const std::string& file, std::int64_t start, std::int64_t rival) {
  return "the first record of " + file + " cannot be found: it may begin at byte " + std::to_string(start) +
         " or at byte " + std::to_string(rival) + " (the file's first byte is byte 1), which its length and " +
         "values support alike, and the two give other values; the file is not read";
}

}  // namespace

clsInputTorvaTrajFile::clsInputTorvaTrajFile(platform::Runtime rt) : rt_(rt) {}

clsInputTorvaTrajFile::~clsInputTorvaTrajFile() { close_held(); }

// --- the held file ----------------------------------------------------------

bool clsInputTorvaTrajFile::holds(platform::File& f) const {
  // A file opened later may sit at the same address; its path and mode tell.
  return &f == file_ && f.path() == file_path_ && f.mode() == file_mode_;
}

platform::File& clsInputTorvaTrajFile::held_file() {
  // Checked again only when the program opened or closed a file since.
  if (file_ != nullptr && checked_at_ == rt_.files.changes()) return *file_;
  if (handle_ != 0 && file_ != nullptr && rt_.files.is_open(handle_)) {
    platform::File& f = rt_.files.get(handle_);
    if (holds(f)) {
      checked_at_ = rt_.files.changes();
      return f;
    }
  }
  throw RunError(err::kBadFileNumber);
}

platform::File& clsInputTorvaTrajFile::reading_file() {
  platform::File& f = held_file();
  if (access_ != Access::Read) throw RunError(err::kBadFileMode);
  return f;
}

platform::File& clsInputTorvaTrajFile::writing_file() {
  platform::File& f = held_file();
  if (access_ != Access::Write) throw RunError(err::kBadFileMode);
  return f;
}

void clsInputTorvaTrajFile::close_held_reporting() {
  // Only our own file: after "close all files" the number may hold another.
  const bool ours = handle_ != 0 && file_ != nullptr && rt_.files.is_open(handle_) && holds(rt_.files.get(handle_));
  file_ = nullptr;
  access_ = Access::None;
  if (ours) rt_.files.close(handle_);  // leaves the table even when its last bytes are lost
}

void clsInputTorvaTrajFile::note_write(std::optional<platform::RunError> failure) {
  if (failure && !write_failure_) write_failure_ = std::move(failure);
}

void clsInputTorvaTrajFile::RequireWritten() const {
  if (write_failure_) throw platform::ReportedError(write_failure_->number(), write_failure_->description());
}

void clsInputTorvaTrajFile::close_held() noexcept {
  // Only our own file: after "close all files" the number may hold another.
  // A file being written that ends here, not in CloseFile (a cut one, or
  // one its writer never finished), never reaches its name.
  if (handle_ != 0 && file_ != nullptr && rt_.files.is_open(handle_)) {
    try {
      if (holds(rt_.files.get(handle_))) rt_.files.abandon(handle_);
    } catch (...) {
    }
  }
  file_ = nullptr;
  access_ = Access::None;
}

void clsInputTorvaTrajFile::open_held(platform::OpenMode mode, bool same_number) {
  if (file_name_.empty()) throw RunError(err::kBadFileName);
  if (same_number && handle_ != 0 && !rt_.files.is_open(handle_)) {
    rt_.files.open(handle_, file_name_, mode);
  } else {
    handle_ = rt_.files.open_free(file_name_, mode);
  }
  file_ = &rt_.files.get(handle_);
  file_path_ = file_->path();
  file_mode_ = mode;
  access_ = (mode == platform::OpenMode::Output || mode == platform::OpenMode::Append) ? Access::Write
                                                                                        : Access::Read;
  if (access_ == Access::Read) {
    opened_state_ = file_->state();
    changed_while_read_ = false;
    checked_reads_ = ~std::uint64_t{0};
  }
}

// --- opening, closing, rewinding ---------------------------------------------

void clsInputTorvaTrajFile::OpenFile(const std::string& filename, bool openRead) {
  // A file being written that is closed here loses its last bytes in the
  // close's own box, not silently.
  if (access_ == Access::Write) CloseFile();
  if (!openRead) write_failure_.reset();
  const std::optional<platform::RunError> failure = trap_run_error(rt_.ui, kSpacedErrorPrefix, "OpenFile", [&] {
    close_held();
    if (!filename.empty()) file_name_ = filename;
    open_held(openRead ? platform::OpenMode::Input : platform::OpenMode::Output, false);
    if (openRead) file_date_ = platform::names::modified_time(file_name_);
  });
  if (!openRead) return note_write(failure);
  open_fault_ = {};
  note_open_fault(failure);
  if (failure) return;
  record_fault_ = {};
  ReadHeader();
  if (header_ok_ && !RecallPass()) GetMaxMin();
}

void clsInputTorvaTrajFile::note_open_fault(const std::optional<platform::RunError>& failure) {
  if (failure && open_fault_.number == 0) {
    open_fault_ = {failure->number(), failure->description()};
  }
}

void clsInputTorvaTrajFile::CloseFile() {
  const bool writing = access_ == Access::Write;
  // A file known to be cut has had its box; the disk that is still full says nothing new.
  if (writing && write_failure_) return close_held();
  const std::optional<platform::RunError> failure =
      trap_run_error(rt_.ui, kErrorPrefix, "CloseFile", [&] { close_held_reporting(); });
  if (writing) note_write(failure);
}

void clsInputTorvaTrajFile::Rewind() {
  // The header is read again; the minimum and maximum tables and the
  // definitions belong to the file, so they come back when it is the same.
  std::vector<std::string> acronyms = acronyms_;
  std::vector<std::string> definitions = definitions_;
  std::vector<double> mins = min_;
  std::vector<double> maxs = max_;
  RefusedRecord fault = record_fault_;
  const int n = n_;
  if (access_ == Access::Write) CloseFile();
  open_fault_ = {};
  const std::optional<RunError> failed = trap_run_error(rt_.ui, kSpacedErrorPrefix, "Rewind", [&] {
    close_held();
    open_held(platform::OpenMode::Input, true);
  });
  note_open_fault(failed);
  if (failed) return;
  ReadHeader();
  record_fault_ = {};
  if (header_ok_ && n_ == n && acronyms_ == acronyms) {
    definitions_ = std::move(definitions);
    min_ = std::move(mins);
    max_ = std::move(maxs);
    record_fault_ = std::move(fault);
  }
}

// --- the header ---------------------------------------------------------------

void clsInputTorvaTrajFile::ReadHeader() {
  header_ok_ = false;
  note_open_fault(trap_run_error(rt_.ui, kSpacedErrorPrefix, "ReadHeader", [&] { read_header_body(); }));
}

void clsInputTorvaTrajFile::read_header_body() {
  platform::File& f = reading_file();
  f.seek(1);
  // Until the count is known the object describes a file without variables.
  size_tables(0);
  time_acro_ = 0;
  // The first character alone tells the form: "1" (carriage control) is ASCII.
  std::int64_t count = 0;
  if (f.peek() == '1') {
    binary_ = false;
    title_ = platform::read_line(f).substr(1);
    for (int i = 0; i < 3; ++i) count = platform::read_int32_item(f);
  } else {
    // The bytes are read from the same file, which stays open for reading only.
    binary_ = true;
    binary_length_ = f.length();
    std::array<unsigned char, kBinaryTitleBytes + 12> head{};
    if (f.read_bytes(head.data(), head.size()) != head.size()) throw RunError(err::kInputPastEnd);
    title_.assign(reinterpret_cast<const char*>(head.data()), kBinaryTitleBytes);
    count = read_le_int32(head.data() + kBinaryTitleBytes + 8);
  }
  if (count < 0) throw RunError(err::kSubscript);
  if (count > kMaxVariables) {
    throw ExplainedError(err::kOverflow, "The file claims " + std::to_string(count) + " variables; at most " +
                                             std::to_string(kMaxVariables) + " can be read.");
  }
  size_tables(static_cast<int>(count));

  for (int i = 1; i <= n_; ++i) {
    std::string token;
    const std::optional<RunError> failed =
        trap_run_error(rt_.ui, kErrorPrefix, "GetNextAcronym", [&] { token = next_token(f); });
    // One box for a header cut short; the acronyms after it stay empty.
    if (failed) return note_open_fault(failed);
    acronyms_[static_cast<std::size_t>(i)] = platform::trim(token);
    if (platform::to_upper(acronyms_[static_cast<std::size_t>(i)]) == "TIME") time_acro_ = i;
  }
  if (binary_) {
    skip_binary_header_end(f);
  } else {
    while (f.peek() != -1 && is_separator(f.peek())) f.get();
  }
  first_record_ = f.position();
  next_record_number_ = 1;
  header_ok_ = true;
}

std::string clsInputTorvaTrajFile::next_token(platform::File& f) {
  int c = f.get();
  while (c != -1 && is_separator(c)) c = f.get();
  if (c == -1) throw RunError(err::kInputPastEnd);
  std::string token(1, static_cast<char>(c));
  // The end of the file right after a token ends it (a file without records).
  while ((c = f.peek()) != -1 && !is_separator(c)) token.push_back(static_cast<char>(f.get()));
  return token;
}

void clsInputTorvaTrajFile::skip_binary_header_end(platform::File& f) {
  // The run of separators after the last acronym may reach into the first
  // record, whose bytes may look like separators: where the records begin
  // within it is told by the file's length and values.
  const std::int64_t start = f.position();
  std::int64_t run = 0;
  for (int c = f.peek(); c != -1 && is_separator(c); c = f.peek(), ++run) f.get();
  if (n_ == 0) return;
  const std::int64_t offset = start - 1;
  const BinaryRecordsStart found =
      FindBinaryRecordsStart(run, binary_length_ - offset, {record_bytes(), n_},
                             [&](std::int64_t at, unsigned char* to, std::size_t count) {
                               return f.read_at(offset + at, reinterpret_cast<char*>(to), count);
                             });
  if (!found.settled) {
    // Records read from either start would hand out numbers that the other
    // says are made of the bytes of two values: the file is refused as one
    // whose count is, with no variables.
    size_tables(0);
    time_acro_ = 0;
    throw RunError(err::kBadRecordNumber, unsettled_start_text(file_name_, start + found.offset, start + found.rival));
  }
  f.seek(start + found.offset);
}

void clsInputTorvaTrajFile::size_tables(int n) {
  const auto size = static_cast<std::size_t>(n) + 1;
  n_ = n;
  acronyms_.assign(size, std::string());
  definitions_.assign(size, std::string());
  values_.assign(size, 0.0);
  min_.assign(size, 0.0);
  max_.assign(size, 0.0);
}

// --- end test and positions ---------------------------------------------------

bool clsInputTorvaTrajFile::atEnd() {
  bool at_end = true;
  trap_errors(rt_.ui, kSpacedErrorPrefix, "atEnd", [&] { at_end = at_end_of(reading_file()); });
  return at_end;
}

bool clsInputTorvaTrajFile::at_end_of(platform::File& f) {
  // Without variables no record can be read, whatever text follows the
  // header: a read loop must end rather than spin on nothing.
  if (n_ == 0) return true;
  // Nothing after a change is the file that was opened: the reading is over.
  if (changed_while_read_) return true;
  bool at_end;
  if (!binary_) {
    at_end = platform::only_blanks_remain(f);
  } else {
    // A binary record is whole or not there: a short tail is never read as one.
    const std::int64_t remaining = binary_length_ - (f.position() - 1);
    at_end = remaining <= 0 || remaining < record_bytes();
  }
  // The end of a file cut short or grown meanwhile is not the end of its records.
  if (at_end) require_unchanged(f);
  return at_end;
}

std::int64_t clsInputTorvaTrajFile::GetFilePosition() {
  std::int64_t pos = 0;
  trap_errors(rt_.ui, kErrorPrefix, "GetFilePosition", [&] { pos = held_file().position(); });
  return pos;
}

void clsInputTorvaTrajFile::SetFilePosition(std::int64_t pos) {
  trap_errors(rt_.ui, kErrorPrefix, "SetFilePosition", [&] {
    held_file().seek(pos);
    next_record_number_ = pos == first_record_ ? 1 : 0;
  });
}

bool clsInputTorvaTrajFile::FileChanged() {
  bool changed = false;
  trap_errors(rt_.ui, kErrorPrefix, "FileChanged", [&] {
    if (file_name_.empty()) return;
    if (!platform::names::file_exists(file_name_)) throw RunError(err::kFileNotFound);
    changed = platform::names::modified_time(file_name_) != file_date_;
  });
  return changed;
}

// --- properties -----------------------------------------------------------------

void clsInputTorvaTrajFile::filename(const std::string& fn) {
  file_name_ = fn;
  if (platform::names::file_exists(fn)) file_date_ = platform::names::modified_time(fn);
}

void clsInputTorvaTrajFile::NumAcros(int val) {
  if (val < 0) throw RunError(err::kSubscript);
  if (val > kMaxVariables) throw RunError(err::kOverflow);
  n_ = val;
  acronyms_.resize(static_cast<std::size_t>(val) + 1);
  values_.resize(static_cast<std::size_t>(val) + 1, 0.0);
}

std::string clsInputTorvaTrajFile::Acronym(int index) const {
  if (index < 1 || index > n_) return {};
  return acronyms_[static_cast<std::size_t>(index)];
}

void clsInputTorvaTrajFile::Acronym(int index, const std::string& value) {
  if (index < 0 || index > n_) throw RunError(err::kSubscript);
  acronyms_[static_cast<std::size_t>(index)] = value;
}

std::int16_t clsInputTorvaTrajFile::GetAcroPos(std::string& acro) {
  std::int16_t pos = -1;
  trap_errors(rt_.ui, kSpacedErrorPrefix, "GetAcroPos", [&] {
    acro = platform::trim(acro);
    pos = find_acronym(acro);
  });
  return pos;
}

std::int16_t clsInputTorvaTrajFile::GetAcroPos(const std::string& acro) {
  std::string copy = acro;
  return GetAcroPos(copy);
}

std::int16_t clsInputTorvaTrajFile::find_acronym(const std::string& acro) const {
  if (acro.empty()) return -1;
  for (int i = 1; i <= n_; ++i) {
    if (acronyms_[static_cast<std::size_t>(i)] == acro) return static_cast<std::int16_t>(i);
  }
  return -1;
}

std::vector<std::string> clsInputTorvaTrajFile::listed_acronyms() const {
  return {acronyms_.begin() + 1, acronyms_.begin() + 1 + n_};
}

void clsInputTorvaTrajFile::ListAcronyms_ListBox(AcronymList& lstBox) {
  trap_errors(rt_.ui, kSpacedErrorPrefix, "ListAcronyms_ListBox", [&] {
    lstBox.Clear();
    lstBox.AddItems(listed_acronyms());
  });
}

void clsInputTorvaTrajFile::ListAcronyms_ComboBox(AcronymList& cb) {
  trap_errors(rt_.ui, kErrorPrefix, "ListAcronyms_ComboBox", [&] {
    cb.Clear();
    cb.AddItems(listed_acronyms());
  });
}

}  // namespace datafiles
