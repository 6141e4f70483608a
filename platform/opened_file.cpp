#include "platform/opened_file.h"

namespace platform {

OpenedFile::OpenedFile(FileTable& files, const std::string& name, OpenMode mode)
    : files_(files), number_(files.open_free(name, mode)), file_(&files.get(number_)), path_(file_->path()) {}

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
  if (still_ours()) files_.abandon(number_);
}

}  // namespace platform
