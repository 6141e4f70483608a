// clsInputTorvaTrajFile: the record readers, the current values and the
// open-time pass over all records (minimum and maximum of every variable,
// record count, and in stat files the records per run).
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

#include "datafiles/ascii_record.h"
#include "datafiles/error_trap.h"
#include "datafiles/little_endian.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/item_reader.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace datafiles {

namespace {

using platform::RunError;
namespace err = platform::err;

// A single whose exponent bits are all set is NaN or an infinity.
constexpr std::uint32_t kExponentBits = 0x7F800000u;

// A binary NaN or infinity in words, with its bytes in file order.
std::string non_finite_text(std::uint32_t bits) {
  const char* name = (bits & 0x007FFFFFu) != 0 ? "NaN" : (bits & 0x80000000u) != 0 ? "-Infinity" : "Infinity";
  std::string text = std::string(name) + " (bytes";
  const char* const digits = "0123456789ABCDEF";
  for (int k = 0; k < 4; ++k) {
    const unsigned byte = (bits >> (8 * k)) & 0xFFu;
    text.append(1, ' ').append(1, digits[byte >> 4]).append(1, digits[byte & 0xFu]);
  }
  return text + ")";
}

void copy_value(std::vector<double>* to, int index, double v) {
  if (to == nullptr) return;
  if (static_cast<std::size_t>(index) >= to->size()) throw RunError(err::kSubscript);
  (*to)[static_cast<std::size_t>(index)] = v;
}

}  // namespace

// --- reading ---------------------------------------------------------------------

void clsInputTorvaTrajFile::ReadNextRecord() { read_record(kSpacedErrorPrefix, "ReadNextRecord", true, nullptr); }

void clsInputTorvaTrajFile::ReadDataRecord(std::vector<double>& v) {
  read_record(kErrorPrefix, "ReadDataRecord", false, &v);
}

void clsInputTorvaTrajFile::read_record(const char* prefix, const char* member, bool stop_at_end,
                                        std::vector<double>* copy_to) {
  std::optional<RunError> refused;
  trap_errors(rt_.ui, prefix, member, [&] {
    platform::File& f = reading_file();
    if (const int number = take_record(f, stop_at_end, copy_to)) refused = refused_record(f, number);
  });
  if (refused) show_refused(prefix, *refused, member);
}

int clsInputTorvaTrajFile::take_record(platform::File& f, bool stop_at_end, std::vector<double>* copy_to) {
  // Nothing after a change is the file that was opened: the reading is
  // over, as at the end of the file.
  if (changed_while_read_) {
    if (stop_at_end) return 0;
    throw RunError(record_fault_.number, record_fault_.description);
  }
  // The record's number for a box, known as the reading goes.
  record_number_ = next_record_number_;
  if (next_record_number_ != 0) ++next_record_number_;
  try {
    int refused;
    if (!binary_) {
      refused = read_ascii_values(f, stop_at_end, copy_to);
    } else {
      refused = read_binary_values(f, stop_at_end, copy_to);
      if (stat_file_) read_binary_trailer(f, stop_at_end);
      if (refused != 0) refused_at_ = f.position() - record_bytes();
    }
    // What is no number may be a rewritten file's, read half old, half
    // new: looked at once for the bytes of each read from the disk.
    if (refused != 0 && f.disk_reads() != checked_reads_) {
      require_same_bytes(f);
      checked_reads_ = f.disk_reads();
    }
    return refused;
  } catch (const RunError& e) {
    // A read past the end of a file cut short meanwhile says so.
    if (e.number() == err::kInputPastEnd && !changed_while_read_) require_unchanged(f);
    throw;
  }
}

int clsInputTorvaTrajFile::read_ascii_values(platform::File& f, bool stop_at_end, std::vector<double>* copy_to) {
  const int count = n_ + (stat_file_ ? 2 : 0);
  // A caller's array too short for the record takes the general road, which
  // copies what fits and then fails.
  const bool fits = copy_to == nullptr || copy_to->size() >= values_.size();
  // The values go straight to the current ones: what the quick road leaves
  // there when it gives up, the general road gives them again.
  if (stat_file_) plain_record_.resize(static_cast<std::size_t>(count));
  double* const plain = stat_file_ ? plain_record_.data() : values_.data() + 1;
  if (fits && TakePlainRecord(f, count, n_, plain)) {
    if (stat_file_) {
      std::copy(plain, plain + n_, values_.begin() + 1);
      run_ = static_cast<std::int32_t>(plain[n_]);
      group_ = static_cast<std::int32_t>(plain[n_ + 1]);
    }
    if (copy_to != nullptr) {
      // One at a time: each load meets the store of one value.
      for (std::size_t i = 1; i < values_.size(); ++i) (*copy_to)[i] = values_[i];
    }
    return 0;
  }
  const std::int64_t start = f.position();
  refused_at_ = start;
  AsciiRecord& r = ascii_record_;
  const bool whole = TakeRecordItems(f, count, n_, r);
  // The items taken become the current values (a bad one keeps the previous
  // record's), the run and group numbers.
  for (int i = 1; i <= std::min(r.taken, n_); ++i) {
    if (!r.good[static_cast<std::size_t>(i)]) continue;
    values_[static_cast<std::size_t>(i)] = r.items[static_cast<std::size_t>(i)];
    copy_value(copy_to, i, values_[static_cast<std::size_t>(i)]);
  }
  const auto run = static_cast<std::size_t>(n_) + 1, group = run + 1;
  if (r.taken >= static_cast<int>(run) && r.good[run]) run_ = static_cast<std::int32_t>(r.items[run]);
  if (r.taken >= static_cast<int>(group) && r.good[group]) group_ = static_cast<std::int32_t>(r.items[group]);
  // The file ends right after the record's last value (or a comma after
  // it), without the line end its writers end every record with: the end
  // may cut that value (a copy broken off mid-number, "6.2" of "6.25"),
  // which then reads as a number all the same, or as none. The record is
  // refused as a cut one.
  if (whole && r.open_at_end && (r.error == 0 || r.bad_index == count)) {
    refusal_ = {Refusal::Cause::OpenValue, count, 0};
    return err::kInputPastEnd;
  }
  if (r.error != 0) {
    refusal_ = {Refusal::Cause::Item, r.bad_index, 0};
    return r.error;
  }
  if (!whole) {
    // Only blanks were left: no record begins here.
    if (r.taken == 0) {
      if (!stop_at_end) throw RunError(err::kInputPastEnd);
      require_unchanged(f);
      return 0;
    }
    // The file ends inside the record (a simulation still writing, a copy
    // broken off, a full disk). Items are counted, not lines, so a cut at
    // the end cannot be told from an item lost earlier in the file: the
    // record is refused, as a damaged one is, never made whole with the
    // values of the record before. A file cut meanwhile is refused as
    // changed instead (take_record looks at its bytes).
    refusal_ = {Refusal::Cause::Cut, r.taken + 1, 0};
    return err::kInputPastEnd;
  }
  return 0;
}

RunError clsInputTorvaTrajFile::refused_record(platform::File& f, int number) {
  if (record_number_ == 0) {
    record_number_ = record_number_at(f, refused_at_);
    next_record_number_ = record_number_ + 1;
  }
  const std::string record = std::to_string(record_number_);
  const std::string place = place_in_record(refusal_.index);
  std::string description = platform::error_description(number);
  switch (refusal_.cause) {
    case Refusal::Cause::Item:
      description.append(": item ").append(platform::quoted_item(ascii_record_.bad_item));
      description.append(" in record ").append(record).append(" of ").append(file_name_);
      description.append(", ").append(place);
      break;
    case Refusal::Cause::Cut:
      description.append(": the file ends inside record ").append(record).append(" of ").append(file_name_);
      description.append(", after ").append(std::to_string(refusal_.index - 1)).append(" of its ");
      description.append(std::to_string(n_ + (stat_file_ ? 2 : 0))).append(" values, at ").append(place);
      break;
    case Refusal::Cause::OpenValue:
      description.append(": the file may end inside record ").append(record).append(" of ").append(file_name_);
      description.append(": its last value, at ").append(place).append(", has no line end after it");
      break;
    case Refusal::Cause::Value:
      description.append(": value ").append(non_finite_text(refusal_.bits));
      description.append(" in record ").append(record).append(" of ").append(file_name_);
      description.append(", ").append(place);
      break;
  }
  if (record_fault_.number == 0) record_fault_ = {number, description};
  return RunError(number, description);
}

std::string clsInputTorvaTrajFile::place_in_record(int index) const {
  const std::string column = " (column " + std::to_string(index) + ")";
  if (index >= 1 && index <= n_) return "variable " + acronyms_[static_cast<std::size_t>(index)] + column;
  return (index == n_ + 1 ? "the run number" : "the group number") + column;
}

void clsInputTorvaTrajFile::show_once(const std::string& what, const std::string& text, int style,
                                      const std::string& title) {
  // The file as it was opened: the same words about it changed are news.
  std::string key = file_path_;
  if (opened_state_) {
    const platform::names::FileState& s = *opened_state_;
    for (const std::int64_t part : {s.size, s.modified_ns, static_cast<std::int64_t>(s.device),
                                    static_cast<std::int64_t>(s.inode)}) {
      key.append(1, '\n').append(std::to_string(part));
    }
  }
  key.append(1, '\n').append(what);
  rt_.ui.message_box_once(key, text, style, title);
}

void clsInputTorvaTrajFile::show_refused(const char* prefix, const RunError& e, const char* member) {
  // One box tells that the file is damaged: the open-time pass shows the
  // first refused record's, and whichever member later meets that record
  // or another refused one of the same file says nothing new.
  show_once("a refused record", platform::error_box_text(prefix, e, member), platform::mb::kCritical);
}

void clsInputTorvaTrajFile::show_short_tail() {
  // A file refused for a record is not read: no word of records read.
  if (record_fault_.number != 0) return;
  const std::int64_t bytes = record_bytes();
  const std::int64_t after_header = binary_length_ - (first_record_ - 1);
  if (bytes <= 0 || after_header <= 0 || after_header % bytes == 0) return;
  const std::int64_t whole = after_header / bytes, tail = after_header % bytes;
  const std::string text = "The last record of " + file_name_ + " is cut: it has " + std::to_string(tail) +
                           " of its " + std::to_string(bytes) + " bytes. It is left out; the " +
                           std::to_string(whole) + (whole == 1 ? " whole record before it is" : " whole records before it are") +
                           " read.";
  show_once(text, text, platform::mb::kOkOnly | platform::mb::kExclamation, "Last Record Cut");
}

void clsInputTorvaTrajFile::require_same_bytes(platform::File& f) {
  const std::optional<platform::names::FileState> now = f.state();
  if (now && opened_state_ && now->same_bytes(*opened_state_)) return;
  refuse_changed_file();
}

void clsInputTorvaTrajFile::require_unchanged(platform::File& f) {
  require_same_bytes(f);
  // Another file renamed over the name, or none left under it: the bytes
  // read are whole, but the run's next opening would find other ones.
  const std::optional<platform::names::FileState> named = platform::names::file_state(file_path_);
  if (!named || named->device != opened_state_->device || named->inode != opened_state_->inode) refuse_changed_file();
}

void clsInputTorvaTrajFile::refuse_changed_file() {
  changed_while_read_ = true;
  const std::string description = file_name_ + " changed while it was read";
  if (record_fault_.number == 0) record_fault_ = {err::kInputPastEnd, description};
  throw RunError(err::kInputPastEnd, description);
}

std::int64_t clsInputTorvaTrajFile::record_number_at(platform::File& f, std::int64_t start) {
  // Counted from the first record only when the reading began at a
  // position set from outside (SetFilePosition).
  if (binary_) return record_bytes() > 0 ? (start - first_record_) / record_bytes() + 1 : 1;
  const std::int64_t resume = f.position();
  f.seek(first_record_);
  std::int64_t number = 1;
  AsciiRecord r;
  while (f.position() < start) {
    const std::int64_t before = f.position();
    TakeRecordItems(f, n_ + (stat_file_ ? 2 : 0), n_, r);
    if (f.position() == before) break;
    ++number;
  }
  f.seek(resume);
  return number;
}

int clsInputTorvaTrajFile::read_binary_values(platform::File& f, bool stop_at_end, std::vector<double>* copy_to) {
  const auto want = static_cast<std::size_t>(n_) * 4;
  record_buffer_.resize(want);
  const std::size_t got = want == 0 ? 0 : f.read_bytes(record_buffer_.data(), want);
  if (got < want) [[unlikely]] return short_binary_read(f, got, stop_at_end, copy_to);
  return convert_binary_values(static_cast<int>(got / 4), copy_to);
}

int clsInputTorvaTrajFile::short_binary_read(platform::File& f, std::size_t got, bool stop_at_end,
                                             std::vector<double>* copy_to) {
  if (stop_at_end) {
    // The end of the file, or a short tail that is never a record: as at
    // the end of an ASCII file, nothing is read and the values stay. The
    // reading stands at the end, where the end test is true.
    require_unchanged(f);
    f.seek(binary_length_ + 1);
    return 0;
  }
  // The values read before the end stay, in the object and the caller's array.
  convert_binary_values(static_cast<int>(got / 4), copy_to);
  throw RunError(err::kInputPastEnd);
}

int clsInputTorvaTrajFile::convert_binary_values(int whole, std::vector<double>* copy_to) {
  // NaN and infinity are no measurement: the record is refused, as the
  // text "NaN" is, and the value keeps the previous record's. Told by the
  // exponent as each value is converted.
  int non_finite = 0;
  for (int i = 1; i <= whole; ++i) {
    const std::uint32_t bits = read_le_uint32(record_buffer_.data() + 4 * (i - 1));
    if ((bits & kExponentBits) == kExponentBits) [[unlikely]] {
      if (non_finite == 0) non_finite = i;
      continue;
    }
    values_[static_cast<std::size_t>(i)] = std::bit_cast<float>(bits);
  }
  for (int i = 1; i <= whole; ++i) copy_value(copy_to, i, values_[static_cast<std::size_t>(i)]);
  if (non_finite == 0) return 0;
  refusal_ = {Refusal::Cause::Value, non_finite,
              read_le_uint32(record_buffer_.data() + 4 * static_cast<std::size_t>(non_finite - 1))};
  return err::kTypeMismatch;
}

void clsInputTorvaTrajFile::read_binary_trailer(platform::File& f, bool stop_at_end) {
  unsigned char bytes[4];
  auto remaining = [&] { return binary_length_ - (f.position() - 1); };
  if (stop_at_end && remaining() <= 0) return;
  if (f.read_bytes(bytes, 4) != 4) throw RunError(err::kInputPastEnd);
  run_ = read_le_int32(bytes);
  if (stop_at_end && remaining() <= 0) return;
  if (f.read_bytes(bytes, 4) != 4) throw RunError(err::kInputPastEnd);
  group_ = read_le_int32(bytes);
}

std::int64_t clsInputTorvaTrajFile::record_bytes() const {
  return static_cast<std::int64_t>(n_) * 4 + (stat_file_ ? 8 : 0);
}

// --- the open-time pass --------------------------------------------------------

namespace {

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void clsInputTorvaTrajFile::GetMaxMin() {
  // The pass's boxes but a refused record's, shown again when the file is
  // opened again unchanged.
  std::vector<std::string> shown;
  const auto show = [&](const char* prefix, const RunError& e, const char* member) {
    shown.push_back(platform::error_box_text(prefix, e, member));
    rt_.ui.message_box(shown.back(), platform::mb::kCritical);
  };
  const std::int64_t began = now_ns();
  const std::optional<RunError> failed = run_trapped([&] {
    platform::File& f = reading_file();
    const std::int64_t first_record = f.position();
    // A record the reader refuses is left out. The first one shows its box
    // (later ones would only repeat that the file is damaged); the pass
    // goes on to the end, so the minimum and maximum never cover part of
    // the file without a word.
    bool reported = false;
    auto read_one = [&] {
      int refused = 0;
      const std::optional<RunError> failed = run_trapped([&] {
        refused = take_record(f, true, nullptr);
        // Only the first is put in words, for the box and RecordFault: a
        // damaged file may hold millions.
        if (refused != 0 && (!reported || record_fault_.number == 0)) {
          const RunError words = refused_record(f, refused);
          if (!reported) show_refused(kSpacedErrorPrefix, words, "ReadNextRecord");
          reported = true;
        }
      });
      // The rest of a file that changed is not the file opened.
      if (failed && changed_while_read_) throw *failed;
      if (failed && !reported) {
        show(kSpacedErrorPrefix, *failed, "ReadNextRecord");
        reported = true;
      }
      return !failed && refused == 0;
    };
    std::unordered_map<std::int32_t, std::int64_t> run_counts;
    num_entries_ = 0;
    bool first = true;  // the first record starts the tables and is not counted
    const auto time_index = static_cast<std::size_t>(time_acro_);
    while (!at_end_of(f)) {
      const std::int64_t before = f.position();
      const bool whole = read_one();
      if (f.position() == before) break;  // nothing left that makes a record
      if (!whole) continue;
      if (first) {
        min_.assign(values_.begin(), values_.end());
        max_.assign(values_.begin(), values_.end());
        first = false;
        if (take_rest_in_parallel(f)) break;
        continue;
      }
      if (stat_file_ && run_ > 0) ++run_counts[run_];
      if (num_entries_ < std::numeric_limits<std::int32_t>::max()) ++num_entries_;
      for (std::size_t i = 1; i < values_.size(); ++i) {
        const double v = values_[i];
        if (v > max_[i]) max_[i] = v;
        // A TIME of -1 marks "no time" after the first record.
        if (v < min_[i] && !(i == time_index && v == -1.0)) min_[i] = v;
      }
    }
    // The threads take the rest of the file without meeting its end.
    require_unchanged(f);
    if (stat_file_) {
      std::int64_t stages = 0;
      for (const auto& [run, count] : run_counts) stages = std::max(stages, count);
      num_stages_ = static_cast<std::int32_t>(std::min<std::int64_t>(stages, std::numeric_limits<std::int32_t>::max()));
    }
    f.seek(first_record);
    next_record_number_ = 1;
  });
  if (failed) {
    show(kErrorPrefix, *failed, "GetMaxMin");
    note_open_fault(failed);
    pass_memory_.reset();
    return;
  }
  if (binary_) show_short_tail();
  // The status time too: a file whose modification time was put back may
  // have changed just now all the same.
  const std::optional<platform::names::FileState>& state = opened_state_;
  if (!state || std::max(state->modified_ns, state->status_changed_ns) > began - settled_ns_) {
    pass_memory_.reset();
    return;
  }
  pass_memory_ = PassMemory{file_path_, *state, stat_file_, acronyms_, min_, max_, values_, run_, group_,
                            num_entries_, num_stages_, record_fault_, std::move(shown)};
}

bool clsInputTorvaTrajFile::take_rest_in_parallel(platform::File& f) {
  if (binary_ || stat_file_) return false;
  const std::optional<PlainScan> scan = ScanPlainRecords(f, f.position() - 1, n_, scan_plan_);
  if (!scan) return false;
  for (std::size_t i = 1; i < values_.size(); ++i) {
    if (scan->max[i] > max_[i]) max_[i] = scan->max[i];
    if (scan->min[i] < min_[i]) min_[i] = scan->min[i];
    // A TIME of -1 marks "no time" after the first record.
    if (scan->saw_minus_one[i] && i != static_cast<std::size_t>(time_acro_) && -1.0 < min_[i]) min_[i] = -1.0;
  }
  const std::int64_t records = scan->values / n_;
  num_entries_ = static_cast<std::int32_t>(std::min<std::int64_t>(records, std::numeric_limits<std::int32_t>::max()));
  if (records > 0) std::copy(scan->last.begin() + 1, scan->last.end(), values_.begin() + 1);
  return true;
}

bool clsInputTorvaTrajFile::RecallPass() {
  if (!pass_memory_) return false;
  const PassMemory& m = *pass_memory_;
  // The whole state, the status's time included: rewritten in place with
  // its size and modification time kept, the file is another.
  if (m.path != file_path_ || !opened_state_ || m.state != *opened_state_ || m.stat_file != stat_file_ ||
      m.acronyms != acronyms_) {
    return false;
  }
  for (const std::string& box : m.boxes) rt_.ui.message_box(box, platform::mb::kCritical);
  min_ = m.min;
  max_ = m.max;
  values_ = m.values;
  run_ = m.run;
  group_ = m.group;
  num_entries_ = m.entries;
  num_stages_ = m.stages;
  record_fault_ = m.fault;
  return true;
}

void RaiseRecordFault(const clsInputTorvaTrajFile& file) {
  const clsInputTorvaTrajFile::RefusedRecord& fault = file.RecordFault();
  if (fault.number != 0) throw RunError(fault.number, fault.description);
}

// --- current values -------------------------------------------------------------

void clsInputTorvaTrajFile::CopyData(std::vector<double>& data) {
  trap_errors(rt_.ui, kErrorPrefix, "CopyData", [&] {
    for (int i = 1; i <= n_; ++i) copy_value(&data, i, values_[static_cast<std::size_t>(i)]);
  });
}

double clsInputTorvaTrajFile::value(int index) const {
  if (index < 1 || index > n_) return 0.0;
  return values_[static_cast<std::size_t>(index)];
}

void clsInputTorvaTrajFile::value(int index, double val) {
  if (index < 1 || index > n_) {
    rt_.ui.message_box("Index out of bounds in set value", platform::mb::kOkOnly);
    return;
  }
  values_[static_cast<std::size_t>(index)] = val;
}

double clsInputTorvaTrajFile::MinVal(int index) const {
  if (index < -1 || index > n_) throw RunError(err::kSubscript);
  if (index < 1 || static_cast<std::size_t>(index) >= min_.size()) return 0.0;
  return min_[static_cast<std::size_t>(index)];
}

double clsInputTorvaTrajFile::MaxVal(int index) const {
  if (index < -1 || index > n_) throw RunError(err::kSubscript);
  if (index < 1 || static_cast<std::size_t>(index) >= max_.size()) return 0.0;
  return max_[static_cast<std::size_t>(index)];
}

}  // namespace datafiles
