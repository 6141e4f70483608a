#include "platform/file_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/file_names.h"
#include "platform/in_place_copy.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"

namespace platform {

static_assert(sizeof(off_t) >= 8, "file positions need a 64-bit off_t");

namespace {

constexpr std::size_t kReadBlock = File::kBlockBytes;
constexpr std::size_t kWriteBuffer = 64 * 1024;
constexpr int kHighestFileNumber = 511;
constexpr int kDefaultRecordLength = 128;

bool writes_only(OpenMode mode) {
  return mode == OpenMode::Output || mode == OpenMode::Append || mode == OpenMode::Scratch;
}

[[noreturn]] void throw_write_failure(int error, const std::string& path) {
  throw WriteError(error == ENOSPC ? err::kDiskFull : err::kDeviceIo, path);
}

}  // namespace

// --- File --------------------------------------------------------------

File::File(std::FILE* handle, std::string path, OpenMode mode, int record_length, output_files::Opened output)
    : handle_(handle),
      path_(std::move(path)),
      temporary_(std::move(output.temporary)),
      destination_(std::move(output.destination)),
      empty_when_written_(output.empty_when_written),
      final_mode_(output.final_mode),
      mode_(mode),
      record_length_(record_length) {
  std::setvbuf(handle_, nullptr, _IOFBF, kWriteBuffer);
  writing_ = writes_only(mode_);
  const off_t start = ftello(handle_);
  buffer_offset_ = start < 0 ? 0 : static_cast<std::int64_t>(start);
}

File::~File() {
  if (!temporary_.empty()) output_files::remove_temporary(temporary_, handle_ ? fileno(handle_) : -1);
  // No cut file is left under the name; removed while its writer's lock
  // (writer_lock.h) still keeps another writer from it.
  if (cut_in_place_) unlink(destination_.c_str());
  if (handle_) std::fclose(handle_);
}

void File::obey(const WriteFault& fault) { fault_ = FaultBudget{fault.after_bytes, fault.at, fault.error}; }

void File::fail_in_place_copy(const InPlaceFault& fault) {
  const bool at_copy = fault.at == InPlaceFault::At::Copy;
  copy_seams_ = {at_copy ? 0 : fault.error, at_copy ? fault.error : 0, fault.before_truncate, fault.waiting, fault.wait};
}

std::string_view File::within_fault_budget(std::string_view bytes) {
  if (!fault_) return bytes;
  const auto kept = static_cast<std::size_t>(std::clamp<std::int64_t>(fault_->remaining, 0, static_cast<std::int64_t>(bytes.size())));
  fault_->remaining -= static_cast<std::int64_t>(kept);
  if (kept < bytes.size()) fault_->tripped = true;
  return bytes.substr(0, kept);
}

void File::raise_tripped_fault() const {
  if (fault_ && fault_->tripped) throw WriteError(fault_->error, path_);
}

void File::fail_write(int error) {
  failed_ = true;
  throw_write_failure(error, path_);
}

void File::check_readable() const {
  if (writes_only(mode_)) throw RunError(err::kBadFileMode);
}

bool File::refill() {
  check_readable();
  stop_signals::check();
  if (writing_) {
    // The stream must be positioned between a write and a read.
    if (std::fflush(handle_) != 0) fail_write(errno);
    raise_tripped_fault();
    buffer_offset_ = static_cast<std::int64_t>(ftello(handle_));
    writing_ = false;
  } else {
    buffer_offset_ += end_ - buffer_.get();
  }
  if (!buffer_) buffer_ = std::make_unique<char[]>(kReadBlock);
  if (read_watch_) read_watch_(path_, buffer_offset_);
  ++disk_reads_;
  const std::size_t got = std::fread(buffer_.get(), 1, kReadBlock, handle_);
  cur_ = buffer_.get();
  end_ = cur_ + got;
  return got > 0;
}

int File::get_slow() {
  if (!refill()) return -1;
  return static_cast<unsigned char>(*cur_++);
}

int File::peek_slow() {
  if (!refill()) return -1;
  return static_cast<unsigned char>(*cur_);
}

std::size_t File::read_at(std::int64_t offset, char* to, std::size_t count) const {
  check_readable();
  if (read_watch_) read_watch_(path_, offset);
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = pread(fileno(handle_), to + got, count - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw RunError(err::kDeviceIo);
    }
    got += static_cast<std::size_t>(n);
  }
  return got;
}

std::string_view File::buffered(std::size_t want) {
  if (static_cast<std::size_t>(end_ - cur_) < want) fill();
  return {cur_, static_cast<std::size_t>(end_ - cur_)};
}

void File::fill() {
  if (writing_ || !buffer_ || cur_ == end_) {
    refill();
    return;
  }
  stop_signals::check();
  const std::size_t kept = static_cast<std::size_t>(end_ - cur_);
  buffer_offset_ += cur_ - buffer_.get();
  std::memmove(buffer_.get(), cur_, kept);
  cur_ = buffer_.get();
  end_ = cur_ + kept;
  if (read_watch_) read_watch_(path_, buffer_offset_ + static_cast<std::int64_t>(kept));
  ++disk_reads_;
  end_ += std::fread(end_, 1, kReadBlock - kept, handle_);
}

std::size_t File::read_bytes(void* buffer, std::size_t count) {
  char* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    if (cur_ == end_ && !refill()) break;
    const std::size_t n = std::min(count - done, static_cast<std::size_t>(end_ - cur_));
    std::memcpy(out + done, cur_, n);
    cur_ += n;
    done += n;
  }
  return done;
}

void File::start_writing() {
  if (mode_ == OpenMode::Input) throw RunError(err::kBadFileMode);
  if (writing_) return;
  // The stream stands at the end of the buffered block; put it where the
  // reader is.
  const std::int64_t offset = position() - 1;
  if (fseeko(handle_, static_cast<off_t>(offset), SEEK_SET) != 0) throw RunError(err::kDeviceIo);
  cur_ = end_ = buffer_.get();
  buffer_offset_ = offset;
  writing_ = true;
}

int File::empty_in_place() {
  empty_when_written_ = false;
  cut_in_place_ = true;
  return ftruncate(fileno(handle_), 0) != 0 ? errno : 0;
}

void File::write(std::string_view bytes) {
  stop_signals::check();
  if (empty_when_written_) {
    if (const int error = empty_in_place()) fail_write(error);
  }
  start_writing();
  const std::string_view kept = within_fault_budget(bytes);
  if (!kept.empty() && std::fwrite(kept.data(), 1, kept.size(), handle_) != kept.size()) {
    fail_write(errno);
  }
  if (fault_ && fault_->tripped && fault_->at == WriteFault::At::Write) {
    std::fflush(handle_);
    failed_ = true;
    raise_tripped_fault();
  }
  const std::size_t last_end = bytes.find_last_of("\r\n");
  if (last_end == std::string_view::npos) {
    column_ += static_cast<int>(bytes.size());
  } else {
    column_ = static_cast<int>(bytes.size() - last_end);
  }
}

std::int64_t File::position() const {
  if (writing_) return static_cast<std::int64_t>(ftello(handle_)) + 1;
  return buffer_offset_ + (cur_ - buffer_.get()) + 1;
}

void File::seek(std::int64_t position) {
  if (position < 1) throw RunError(err::kBadRecordNumber);
  // The move writes out what is buffered: a failure there is the write's,
  // not a bad record number.
  if (writing_) flush();
  const std::int64_t offset = position - 1;
  if (!writing_ && offset >= buffer_offset_ && offset <= buffer_offset_ + (end_ - buffer_.get())) {
    cur_ = buffer_.get() + (offset - buffer_offset_);
    return;
  }
  if (fseeko(handle_, static_cast<off_t>(offset), SEEK_SET) != 0) throw RunError(err::kBadRecordNumber);
  writing_ = false;
  cur_ = end_ = buffer_.get();
  buffer_offset_ = offset;
}

std::int64_t File::length() const {
  if (writing_) std::fflush(handle_);
  struct stat info {};
  if (fstat(fileno(handle_), &info) != 0) return 0;
  return static_cast<std::int64_t>(info.st_size);
}

std::optional<names::FileState> File::state() const {
  if (writing_) std::fflush(handle_);
  return names::file_state_of(fileno(handle_));
}

void File::flush() {
  if (writing_ && std::fflush(handle_) != 0) fail_write(errno);
  if (fault_ && fault_->tripped) failed_ = true;
  raise_tripped_fault();
}

void File::close() {
  if (!handle_) return;
  int error = 0;
  // A file written in place that nothing was written to: now empty.
  if (empty_when_written_) error = empty_in_place();
  if (writing_ && error == 0 && std::fflush(handle_) != 0) error = errno;
  // On the disk before it has the name: a crash of the system then leaves
  // the previous file, not an empty one under the new name.
  const bool whole_file = !temporary_.empty() || cut_in_place_;
  const bool synced = mode_ != OpenMode::Scratch;
  if (whole_file && synced && error == 0 && fdatasync(fileno(handle_)) != 0 && errno != EINVAL) error = errno;
  // Kept past the close: where the folder went meanwhile, it finds the temporary.
  const int temporary_fd = temporary_.empty() ? -1 : ::fcntl(fileno(handle_), F_DUPFD_CLOEXEC, 0);
  // A close can be the first to hear of a failed write (a network folder).
  if (std::fclose(std::exchange(handle_, nullptr)) != 0 && writing_ && error == 0) error = errno;
  const bool written = error == 0 && !failed_ && !(fault_ && fault_->tripped);
  bool folder_gone = false;
  in_place_copy::Result in_place;  // the rename was refused: the file written in place
  if (!temporary_.empty()) {
    const bool whole = written && stop_signals::requested() == 0;
    const bool renamed = whole && output_files::place(temporary_, destination_, temporary_fd, final_mode_);
    if (whole && !renamed) {
      error = errno;
      // The temporary is no longer where it was made: its folder was renamed or removed.
      folder_gone = temporary_fd >= 0 && !output_files::leads_to(temporary_, temporary_fd);
      // A folder that took the temporary but refuses it the file's name
      // (a sticky folder, another user's file): the file is written in place.
      if (!folder_gone && output_files::refused_by_permission(error)) {
        // A stop during the copy ends the run before its box can be seen
        // (two end the process as the copy ends): a copy that failed after
        // it had begun tells what it left first.
        const stop_signals::EndDeferred told;
        in_place = in_place_copy::write_in_place(temporary_, destination_, copy_seams_);
        if (!in_place.whole_copy.empty() && stop_signals::requested() != 0) {
          in_place_copy::tell_before_the_end(path_, destination_, in_place);
        }
        error = 0;
      }
    }
    // A copy in place that failed after it had begun keeps the whole new file.
    if (!renamed && in_place.whole_copy.empty()) output_files::remove_temporary(temporary_, temporary_fd);
    temporary_.clear();
    placed_ = whole && error == 0 && in_place.error == 0;
    // The rename on the disk before the run says it is done.
    if (placed_ && synced) error = output_files::sync_folder(std::filesystem::path(destination_).parent_path());
  } else if (cut_in_place_) {
    // Written to its end, it is whole; else it is cut and goes.
    if (!written) unlink(destination_.c_str());
    placed_ = written;
    cut_in_place_ = false;
  }
  if (temporary_fd >= 0) ::close(temporary_fd);
  raise_tripped_fault();
  // A stop ended the wait for another writer: the run ends as a stopped one.
  if (in_place.error == EINTR) stop_signals::check();
  if (in_place.error != 0) throw in_place_copy::refusal(path_, destination_, in_place);
  if (folder_gone) {
    throw WriteError(err::kPathNotFound, path_, std::filesystem::path(destination_).parent_path().string(),
                     output_files::kFolderGone);
  }
  if (error != 0) throw_write_failure(error, path_);
}

// --- FileTable -----------------------------------------------------------

FileTable::FileTable() = default;

FileTable::~FileTable() { close_all(); }

int FileTable::free_file() const {
  for (int n = 1; n <= kHighestFileNumber; ++n) {
    if (files_.find(n) == files_.end()) return n;
  }
  throw RunError(err::kTooManyFiles);
}

void FileTable::open(int number, const std::string& name, OpenMode mode, int record_length) {
  open(number, name, mode, record_length, false);
}

void FileTable::open_anew(int number, const std::string& name, OpenMode mode, int record_length) {
  if (mode != OpenMode::Binary && mode != OpenMode::Random) throw RunError(err::kBadFileMode);
  open(number, name, mode, record_length, true);
}

int FileTable::open_free_anew(const std::string& name, OpenMode mode, int record_length) {
  const int number = free_file();
  open_anew(number, name, mode, record_length);
  return number;
}

void FileTable::open(int number, const std::string& name, OpenMode mode, int record_length, bool anew) {
  namespace fs = std::filesystem;
  stop_signals::check();
  if (number < 1 || number > kHighestFileNumber) throw RunError(err::kBadFileNumber);
  if (is_open(number)) throw RunError(err::kFileAlreadyOpen);
  if (name.empty() || name.find('\0') != std::string::npos) throw RunError(err::kBadFileName);

  std::error_code ec;
  fs::path path = fs::absolute(names::resolve(name), ec).lexically_normal();
  if (ec) throw RunError(err::kPathFileAccess);
  const std::string key = path.string();

  // A file being written is open on one number only, and a file that is
  // open is not emptied or appended to behind its reader's back.
  for (const auto& [n, f] : files_) {
    if (f->path() == key && (writes_only(mode) || writes_only(f->mode()))) {
      throw RunError(err::kFileAlreadyOpen);
    }
  }

  if (!fs::is_directory(path.parent_path(), ec)) throw RunError(err::kPathNotFound);
  output_files::Opened output;
  std::FILE* handle = nullptr;
  const auto matches = [&path](const std::string& fault_name) {
    return fault_name.empty() || iequals(fault_name, path.filename().string());
  };
  const int temporary_error = temporary_fault_ && matches(temporary_fault_->file_name) ? temporary_fault_->error : 0;
  if (writes_only(mode)) {
    try {
      output = output_files::open_for_writing(path, mode == OpenMode::Append, temporary_error);
    } catch (const WriteError&) {
      // A stop that came meanwhile ended the open's wait for another writer
      // of the file, if it had one: the run ends as a stopped one.
      stop_signals::check();
      throw;
    }
    handle = output.handle;
  } else if (mode == OpenMode::Input) {
    if (fs::is_directory(path, ec)) throw RunError(err::kPathFileAccess);
    if (!fs::exists(path, ec)) throw RunError(err::kFileNotFound);
    handle = std::fopen(key.c_str(), "rbe");  // "e": close-on-exec
    if (!handle) throw RunError(errno == ENOENT ? err::kFileNotFound : err::kPathFileAccess);
  } else {
    handle = anew ? output_files::make_working(path, temporary_error) : output_files::open_working(path);
    // Which file, and the system's reason: a full disk or a folder without
    // room for one more file is told as such.
    if (!handle) throw output_files::refusal(key, key, errno);
  }
  if (mode == OpenMode::Random && record_length <= 0) record_length = kDefaultRecordLength;
  auto file = std::make_unique<File>(handle, key, mode, record_length, std::move(output));
  if (fault_ && mode != OpenMode::Input && matches(fault_->file_name)) file->obey(*fault_);
  if (in_place_fault_ && writes_only(mode) && matches(in_place_fault_->file_name)) {
    file->fail_in_place_copy(*in_place_fault_);
  }
  if (read_watch_) file->watch_reads(read_watch_);
  files_.emplace(number, std::move(file));
  ++changes_;
}

int FileTable::open_free(const std::string& name, OpenMode mode, int record_length) {
  const int number = free_file();
  open(number, name, mode, record_length);
  return number;
}

File& FileTable::get(int number) {
  const auto it = files_.find(number);
  if (it == files_.end()) throw RunError(err::kBadFileNumber);
  return *it->second;
}

bool FileTable::is_open(int number) const { return files_.find(number) != files_.end(); }

void FileTable::close(int number) {
  const auto it = files_.find(number);
  if (it == files_.end()) return;
  std::unique_ptr<File> file = std::move(it->second);
  files_.erase(it);
  ++changes_;
  file->close();  // a failure is reported; the file is closed all the same
  if (file->placed()) {
    if (const std::optional<names::FileState> state = names::file_state(file->path())) {
      placed_[file->path()] = {*state, changes_};
    }
  }
}

bool FileTable::wrote_since(const std::string& name, std::uint64_t mark) const {
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(names::resolve(name), ec).lexically_normal();
  const auto it = placed_.find(path.string());
  if (ec || it == placed_.end() || it->second.change <= mark) return false;
  // Its bytes are those the close put there: a change of its status since
  // (a backup's hard link, a chmod) leaves it the table's.
  const std::optional<names::FileState> now = names::file_state(path.string());
  return now && now->same_bytes(it->second.state);
}

void FileTable::watch_reads(ReadWatch watch) {
  read_watch_ = std::move(watch);
  for (const auto& [number, file] : files_) file->watch_reads(read_watch_);
}

void FileTable::abandon(int number) noexcept {
  const auto it = files_.find(number);
  if (it == files_.end()) return;
  files_.erase(it);  // the File's destructor deletes a temporary file
  ++changes_;
}

void FileTable::close_all() {
  files_.clear();
  ++changes_;
}

}  // namespace platform
