#include "platform/opened_file.h"

#include <filesystem>
#include <system_error>

namespace platform {

OpenedFile::OpenedFile(FileTable& files, const std::string& name, OpenMode mode)
    : files_(files), number_(files.open_free(name, mode)), file_(&files.get(number_)), path_(file_->path()),
      mode_(mode) {}

OpenedFile::~OpenedFile() {
  if (!closed_) abandon();
}

bool OpenedFile::still_ours() const {
  return files_.is_open(number_) && &files_.get(number_) == file_ && file_->path() == path_;
}

void OpenedFile::close() {
  if (closed_) return;
  try {
    if (still_ours()) files_.close(number_);
    closed_ = true;
  } catch (...) {
    abandon();
    throw;
  }
}

void OpenedFile::abandon() noexcept {
  closed_ = true;
  try {
    if (still_ours()) files_.close(number_);
  } catch (...) {
    // The error on its way out is the one to report.
  }
  std::error_code ec;
  if (mode_ == OpenMode::Output && std::filesystem::is_regular_file(path_, ec)) std::filesystem::remove(path_, ec);
}

}  // namespace platform
