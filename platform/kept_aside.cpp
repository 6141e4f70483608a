#include "platform/kept_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/file_names.h"
#include "platform/free_name.h"
#include "platform/maker_lock.h"
#include "platform/output_files.h"

namespace platform {

namespace {

constexpr std::string_view kPrefix = ".~";
constexpr std::string_view kSuffix = ".kept";

constexpr std::size_t kRandomDigits = 16;  // hex

bool all_of_digits(std::string_view text, std::string_view digits) {
  return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

// Whether `entry` is a kept name of the file named `name`, of any process:
// ".~<name>.<process id>.<hex digits>.kept", or ".~<name>.<process id>.kept"
// as earlier runs named it.
bool is_kept_name_of(const std::string& entry, const std::string& name) {
  const std::string start = std::string(kPrefix) + name + ".";
  if (entry.size() <= start.size() + kSuffix.size() || !entry.starts_with(start) || !entry.ends_with(kSuffix)) {
    return false;
  }
  const std::string_view middle =
      std::string_view(entry).substr(start.size(), entry.size() - start.size() - kSuffix.size());
  const std::size_t dot = middle.find('.');
  if (dot == std::string_view::npos) return all_of_digits(middle, "0123456789");
  return all_of_digits(middle.substr(0, dot), "0123456789") &&
         all_of_digits(middle.substr(dot + 1), "0123456789abcdef");
}

// The kept name of the file `path` for this process, in its folder, its
// random part from the system's source of random bytes.
std::optional<std::filesystem::path> kept_name(const std::filesystem::path& path) {
  const std::optional<std::string> random = free_name::random_text(kRandomDigits, "0123456789abcdef");
  if (!random) return std::nullopt;
  return path.parent_path() / (std::string(kPrefix) + path.filename().string() + "." +
                               std::to_string(::getpid()) + "." + *random + std::string(kSuffix));
}

// Why the file `path`, of the look `named`, is not taken from its name.
std::string not_kept_because(const std::filesystem::path& path, const struct stat& named) {
  if (!S_ISREG(named.st_mode) && !S_ISLNK(named.st_mode)) {
    return output_files::odd_file(path.string(), path.string(), named.st_mode).reason();
  }
  return std::string(S_ISLNK(named.st_mode) ? "it is a symbolic link" : "it is another user's file");
}

// The reason of a box for the file `path` that stays where it is.
std::string stays(const std::filesystem::path& path, const std::string& why) {
  return "the earlier " + path.filename().string() + " there cannot be kept aside while the run makes its own (" +
         why + "), so it stays as it is";
}

}  // namespace

KeptAside::~KeptAside() { release(); }

KeptAside::Kept KeptAside::keep(const std::string& name, const std::function<void()>& before_move) {
  if (holds()) return {};
  std::filesystem::path path;
  try {
    path = std::filesystem::absolute(names::resolve(name));  // the current directory may change meanwhile
  } catch (...) {
    return {};  // several case variants: none is taken
  }
  // Looked at before it is opened: a link is never followed, and nothing
  // but a plain file is opened (a device may act on an open).
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return {};
    return {false, stays(path, std::strerror(errno))};
  }
  if (!S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) {
    const std::string why = not_kept_because(path, named);
    return {false, S_ISREG(named.st_mode) || S_ISLNK(named.st_mode) ? stays(path, why) : why};
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {false, stays(path, std::strerror(errno))};
  const auto give_up = [&](const std::string& why) {
    ::close(fd);
    return Kept{false, stays(path, why)};
  };
  struct stat open {};
  if (::fstat(fd, &open) != 0 || !maker_lock::same_file(open, named)) return give_up("another file took its name");
  maker_lock::hold(fd);  // a file system without locks: no later run takes it either
  const std::optional<std::filesystem::path> aside = kept_name(path);
  if (!aside) return give_up(std::strerror(errno));
  if (before_move) before_move();
  // Never over what stands under the kept name: that is a person's too.
  if (!free_name::rename_to(path, *aside)) return give_up(std::strerror(errno));
  // Another file put under the name in the instant before the move is not
  // the one looked at: it goes back.
  if (!maker_lock::named(*aside, fd)) {
    free_name::rename_to(*aside, path);
    return give_up("another file took its name");
  }
  name_ = path;
  aside_ = *aside;
  fd_ = fd;
  return {true, {}};
}

bool KeptAside::put_back() noexcept {
  if (!holds()) return false;
  if (!free_name::rename_to(aside_, name_)) return false;
  release();
  return true;
}

void KeptAside::let_go() noexcept {
  if (!holds()) return;
  if (maker_lock::named(aside_, fd_)) ::unlink(aside_.c_str());
  // The lock only once the name is gone: a later run's put_back_left
  // would take the file for a killed run's and put it back.
  release();
}

void KeptAside::release() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

bool KeptAside::put_back_left(const std::string& name) noexcept {
  try {
    const std::filesystem::path path = std::filesystem::absolute(names::resolve(name));
    const std::filesystem::path folder = path.parent_path();
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return false;
    bool back = false;
    for (const std::string& entry : maker_lock::names_in(folder_fd)) {
      if (!is_kept_name_of(entry, path.filename().string())) continue;
      // Locked while it moves: no other run puts it back at the same time.
      const int fd = maker_lock::take_left_over(folder_fd, entry, S_IFREG);
      if (fd < 0) continue;
      back = free_name::rename_to(folder / entry, path);
      ::close(fd);
      if (back) break;
    }
    ::close(folder_fd);
    return back;
  } catch (...) {
    return false;  // several case variants, or no memory for the names: it stays kept
  }
}

}  // namespace platform
