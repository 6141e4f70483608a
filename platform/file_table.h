// The program's table of open files: files opened by number or by name, and
// "close all files", which closes every file of the program, those held by
// data-file objects included (they open theirs through this table too).
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_names.h"
#include "platform/in_place_copy.h"
#include "platform/output_files.h"
#include "platform/writer_lock.h"

namespace platform {

// A write failure on demand, for the tests of every library: a disk that
// fills up, without filling a disk. A file opened for writing (Output,
// Append, Scratch, Binary, Random) whose name matches takes `after_bytes`
// bytes; the failure shows where the system shows it:
//   At::Write  the write that passes the limit raises `error`, after its
//              bytes up to the limit have reached the file (a full buffer
//              written out);
//   At::Flush  writes go on as if buffered, the bytes past the limit are
//              lost, and the next flush -- the close's, a seek's and a
//              switch to reading included -- raises `error` (the last
//              flush of a file smaller than the buffer).
// Either way the file holds exactly its first `after_bytes` bytes.
struct WriteFault {
  enum class At { Write, Flush };
  std::string file_name;  // the name without folder, any case; "" matches every file
  std::int64_t after_bytes = 0;
  At at = At::Flush;
  int error = 61;  // "Disk full"
};

// A temporary that cannot be made, on demand, for the tests of every
// library: a folder whose permissions refuse new files (EACCES), a full
// disk (ENOSPC, EDQUOT) or a read-only file system (EROFS), without one.
// An Output, Append or Scratch file whose name matches has its temporary's
// create fail with `error`, and goes on as the file layer goes on then
// (output_files.h); so does a working file opened anew (open_anew), whose
// create fails.
struct TemporaryFault {
  std::string file_name;  // the name without folder, any case; "" matches every file
  int error = 0;          // an errno
};

// A copy in place that fails or is held, on demand, for the tests of every
// library: where the folder refuses the rename of a file written whole over
// the file there (a sticky folder, another user's file), the close writes it
// over that file in place once room for the whole of it is reserved
// (in_place_copy.h). An Output, Append or Scratch file whose name matches
// has that copy fail with `error`:
//   At::Reservation  the reservation, before any byte of the file there
//                    changes (no room);
//   At::Copy         the copy, once the first half of the file there is
//                    written over (a reservation that does not hold, a
//                    failing disk).
// `before_truncate` holds the copy, the file there locked and written over,
// before its last truncate; `waiting` is called at each look that finds the
// file another writer's, who is waited for `wait`.
struct InPlaceFault {
  enum class At { Reservation, Copy };
  std::string file_name;  // the name without folder, any case; "" matches every file
  int error = 0;          // an errno; 0: none
  At at = At::Reservation;
  std::function<void()> before_truncate = {};
  std::function<void()> waiting = {};
  std::chrono::milliseconds wait = writer_lock::kWait;
};

// A look at every read of a file from the disk, for the tests of every
// library: a file cut short or rewritten while a pass reads it, at a chosen
// point of the pass instead of in a race. Called with the file's path and
// the offset (from 0) where the read begins, before the bytes are read: a
// block of sequential reading, or one read_at, which several threads may
// make at once.
using ReadWatch = std::function<void(const std::string& path, std::int64_t offset)>;

// Output and Append write whole files or none: the bytes go to a temporary
// file in the same folder (temporary_name.h; Append starts it as a copy of
// the file), and only the writer's close, once every byte is flushed and
// synced, renames it over the file's name and syncs the folder. A file
// abandoned -- "close all files", a failed write, an error on its way out,
// a run that dies -- never reaches its name, and the file that was there
// before stays whole. A symbolic link stays and the file it leads to is
// replaced. Where the folder refuses the rename over the file (a sticky
// folder, another user's file), the close writes the whole temporary over
// it in place, once there is room for it; a folder whose permissions refuse
// a temporary has its file written in place, deleted when abandoned; a full
// disk refuses the file (output_files.h). A temporary whose folder was renamed or removed meanwhile
// is removed wherever the folder went. Scratch is Output for a working
// file that its run deletes again before it ends: whole or none the same
// way, but its close hands neither the file nor its folder to the disk, so
// that a run does not wait on the disk for a file nobody finds after it.
// Binary and Random files are working files read and written in place;
// only a plain file of the run's user is written, and a link is followed
// for writing as output_files.h says; FileTable::open_anew starts one
// empty, made new. Every file is opened close-on-exec: no program
// the suite starts holds one.
enum class OpenMode {
  Input,    // sequential text reading
  Output,   // sequential writing; creates the file or replaces it
  Append,   // sequential writing at the end; creates the file
  Binary,   // byte access, reading and writing
  Random,   // fixed-size records, reading and writing
  Scratch,  // Output, not synced: a working file the run deletes itself
};

// One open file. Positions are 64-bit and count bytes from 1, so a position
// read before a read and set after it returns to the same byte.
//
// Reading goes through a block buffer of the File's own, so that get() and
// peek() are cheap enough to take a file of millions of records apart byte
// by byte, and a seek back into the bytes just read costs nothing. Writing
// goes through the stream's buffer; a switch between reading and writing
// (Binary and Random files) puts the stream at the reader's position first.
class File {
 public:
  // Takes over `handle` (closed by the destructor); `path` is the file's
  // resolved absolute path, as shown in messages; `output`, for a file
  // being written, where its bytes go until close().
  File(std::FILE* handle, std::string path, OpenMode mode, int record_length, output_files::Opened output = {});
  // Closes quietly; the file is abandoned: a temporary file is deleted, and
  // so is a file written in place that its writes have cut.
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  const std::string& path() const { return path_; }
  OpenMode mode() const { return mode_; }
  int record_length() const { return record_length_; }

  // Reading. get() returns the next byte (0..255) or -1 at the end.
  // Reading a file opened for Output, Append or Scratch raises RunError 54.
  int get() { return cur_ != end_ ? static_cast<unsigned char>(*cur_++) : get_slow(); }
  int peek() { return cur_ != end_ ? static_cast<unsigned char>(*cur_) : peek_slow(); }
  std::size_t read_bytes(void* buffer, std::size_t count);
  // For readers that take text apart in place: the bytes from the read
  // position on, at least `want` of them unless the file ends sooner; empty
  // at its end. `want` is at most kBlockBytes: fewer bytes than that tell
  // the end of the file. They stay valid until the next read, seek or
  // write; skip(n) moves past n of them.
  static constexpr std::size_t kBlockBytes = 256 * 1024;
  std::string_view buffered(std::size_t want);
  void skip(std::size_t n) { cur_ += n; }
  // True when no byte remains to be read.
  bool at_eof() { return peek() == -1; }
  // How many times the buffer took bytes from the disk: bytes examined
  // since a look at the file's state were all read before it while this
  // stays the same.
  std::uint64_t disk_reads() const { return disk_reads_; }
  // Up to `count` bytes from `offset` (from 0), fewer at the end of the file,
  // past the read position and its buffer, which stay as they are: several
  // threads may read one file this way at once. RunError 57 when the system
  // fails the read.
  std::size_t read_at(std::int64_t offset, char* to, std::size_t count) const;

  // Writing. Writes bytes as they are and tracks the column (1-based) of the
  // line being written, for print zones and tabs. RunError 54 on a file
  // opened for Input; WriteError 61 when the disk is full, 57 on other
  // write failures.
  void write(std::string_view bytes);
  int column() const { return column_; }

  std::int64_t position() const;       // next byte, from 1
  // From 1; RunError 63 ("Bad record number") below 1. Bytes still to be
  // written are written first (WriteError when that fails).
  void seek(std::int64_t position);
  std::int64_t length() const;
  // The file's state now (names::FileState), its last bytes handed to the
  // system first; nothing when the system cannot tell it.
  std::optional<names::FileState> state() const;
  // Hands the written bytes to the system; WriteError 61 or 57 when that fails.
  void flush();
  // Flushes and releases the file; WriteError 61 or 57 when its last bytes
  // could not be written (the file is released all the same), WriteError 76
  // naming the folder (output_files::kFolderGone) when the folder of a file
  // written under a temporary name was renamed or removed meanwhile. The
  // File is of no further use. A file written under a temporary name reaches
  // its own name here, once its bytes are synced to the disk (a Scratch
  // file's are not), unless a write or flush of it failed before or a stop
  // signal has come (stop_signals.h): then it is deleted. Where the folder
  // refuses the rename by its permissions, the whole file is written over
  // the one there in place, once there is room for it and no other writer
  // holds it; WriteError 61 or 75 naming the folder and the system's reason
  // when that fails too, the file there as it was, or, where the copy
  // failed after it had begun, the reason saying what became of the file
  // there and where the whole new file is kept (in_place_copy.h).
  void close();
  // True once close() has left the file whole under its name: renamed
  // there, or written in place to its end.
  bool placed() const { return placed_; }

  // The write fault this file obeys (FileTable::fail_writes).
  void obey(const WriteFault& fault);
  // What its copy in place meets at the close (FileTable::fail_in_place_copies).
  void fail_in_place_copy(const InPlaceFault& fault);
  // What looks at its reads (FileTable::watch_reads).
  void watch_reads(ReadWatch watch) { read_watch_ = std::move(watch); }

 private:
  int get_slow();
  void fill();               // the unread bytes to the front of the buffer, then more
  int peek_slow();
  bool refill();             // the next block into the buffer; false at the end
  void start_writing();      // the stream to the reader's position, buffer dropped
  int empty_in_place();      // a file written in place loses its previous bytes now; 0 or errno
  void check_readable() const;
  std::string_view within_fault_budget(std::string_view bytes);
  void raise_tripped_fault() const;
  [[noreturn]] void fail_write(int error);  // the file is not whole: WriteError 61 or 57

  struct FaultBudget {
    std::int64_t remaining;
    WriteFault::At at;
    int error;
    bool tripped = false;  // bytes were lost; the next flush fails
  };

  std::FILE* handle_;
  std::string path_;
  std::string temporary_;    // where the bytes go until close(); empty: written in place
  std::string destination_;  // what close() renames the temporary over
  bool empty_when_written_;  // written in place and not yet emptied: still the previous file
  std::optional<mode_t> final_mode_;  // the temporary's mode at its rename, where it differs
  bool cut_in_place_ = false;  // written in place and not yet closed whole
  bool placed_ = false;
  OpenMode mode_;
  int record_length_;
  int column_ = 1;
  bool writing_ = false;              // the stream's last operation was a write
  bool failed_ = false;               // a write or flush failed: the file is not whole
  std::unique_ptr<char[]> buffer_;    // read buffer, made on the first read
  char* cur_ = nullptr;               // next unread byte in the buffer
  char* end_ = nullptr;               // end of the bytes read into the buffer
  std::int64_t buffer_offset_ = 0;    // file offset (from 0) of the buffer's first byte
  std::uint64_t disk_reads_ = 0;
  std::optional<FaultBudget> fault_;  // a test's write fault
  in_place_copy::Seams copy_seams_;   // a test's failure or hold of the copy in place
  ReadWatch read_watch_;              // a test's look at the reads
};

class FileTable {
 public:
  FileTable();
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // The lowest file number from 1 that is not open; RunError 67 when all
  // of 1..511 are.
  int free_file() const;

  // Opens `name` (resolved without regard to case) on `number` (1..511).
  // Throws RunError: 52 for a number outside 1..511, 64 for an empty name,
  // 55 when the number is open or when the file is open for writing on
  // another number (or open at all, when it is to be written), 53 when a
  // file to be read does not exist, 76 when its folder does not exist, 75
  // on other failures; WriteError 75 or 61 naming the folder and the
  // system's reason for a file to be written that can be written neither
  // whole nor in place (output_files.h). A Random file without a record
  // length gets 128. Output, Append and Scratch write under a temporary name
  // until close() (OpenMode).
  void open(int number, const std::string& name, OpenMode mode, int record_length = 0);
  // Takes a free number, opens the file on it and returns the number.
  int open_free(const std::string& name, OpenMode mode, int record_length = 0);
  // Opens a working file (Binary or Random; else RunError 54) that the run
  // starts empty, made anew under `name` (output_files::make_working): an
  // earlier plain file of this user there goes first, anything else there
  // is refused by what it is and stays. Throws as open() does; a file that
  // cannot be made is a WriteError naming the folder and the system's
  // reason. A fault of fail_temporaries fails its create.
  void open_anew(int number, const std::string& name, OpenMode mode, int record_length = 0);
  int open_free_anew(const std::string& name, OpenMode mode, int record_length = 0);

  // The file open on `number`; RunError 52 when none is.
  File& get(int number);
  bool is_open(int number) const;
  // Closing a number that is not open does nothing. The file leaves the
  // table in any case; WriteError 61 or 57 when its last bytes could not be
  // written. A file being written reaches its name (File::close).
  void close(int number);
  // Closes the file without keeping what was written: a file being written
  // never reaches its name and the one there before stays. For the error
  // paths of writers. Never throws; a number that is not open is ignored.
  void abandon(int number) noexcept;
  // Closes every open file of the program, abandoning those being written.
  // Never throws: it is the clean-up of failing runs.
  void close_all();
  std::size_t open_count() const { return files_.size(); }
  // Grows with every open and close: a File& taken when it had a value is
  // still open while it has the same one.
  std::uint64_t changes() const { return changes_; }

  // Tests: the files opened for writing from now on whose name matches
  // `fault` fail as it says, each after its own `after_bytes`. One fault at
  // a time; the next call replaces it.
  void fail_writes(WriteFault fault) { fault_ = std::move(fault); }
  void stop_failing_writes() { fault_.reset(); }
  // Tests: the files opened for writing from now on whose name matches
  // `fault` cannot have their temporary made. One at a time.
  void fail_temporaries(TemporaryFault fault) { temporary_fault_ = std::move(fault); }
  // Tests: the files opened for writing from now on whose name matches
  // `fault` have their copy in place fail or held as it says. One at a time.
  void fail_in_place_copies(InPlaceFault fault) { in_place_fault_ = std::move(fault); }
  // Tests: every file open now or opened from now on shows its reads to `watch`.
  void watch_reads(ReadWatch watch);

  // Whether a close of this table since `mark` (a value of changes() taken
  // before) put the file now under `name` there whole, its bytes as that
  // close left them (names::FileState::same_bytes): how a pass knows that
  // the file is its own result and not one an earlier run left.
  bool wrote_since(const std::string& name, std::uint64_t mark) const;

 private:
  // The state each file had when a close put it under its name, and when.
  struct Placed {
    names::FileState state;
    std::uint64_t change;
  };
  void open(int number, const std::string& name, OpenMode mode, int record_length, bool anew);

  std::map<std::string, Placed> placed_;
  std::map<int, std::unique_ptr<File>> files_;
  std::uint64_t changes_ = 0;
  std::optional<WriteFault> fault_;
  std::optional<TemporaryFault> temporary_fault_;
  std::optional<InPlaceFault> in_place_fault_;
  ReadWatch read_watch_;
};

}  // namespace platform
