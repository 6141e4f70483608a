// An earlier file that a run takes from its name to start a working file of
// its own there, kept in the same folder under a name of its own,
//   "Text.tmp" -> ".~Text.tmp.<process id>.<16 random hex digits>.kept",
// for as long as the run may still want it back: a run that a stop signal
// ends puts it back, as it was; any other end lets it go. Its lock
// (maker_lock.h) is held meanwhile. The random part keeps another user of a
// shared folder from taking the name first (a process number is easy to
// guess), and the move never replaces what stands there. A run killed
// meanwhile (SIGKILL) leaves it kept: no clean-up of left-over temporaries
// deletes a kept file (their names end in ".part"), and a later run puts it
// back (put_back_left) where nothing stands under its name, else it stays
// kept.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class KeptAside {
 public:
  KeptAside() = default;
  // Drops the lock only: a file still kept stays under its kept name.
  ~KeptAside();
  KeptAside(const KeptAside&) = delete;
  KeptAside& operator=(const KeptAside&) = delete;

  // What keep did with what stands under the name.
  struct Kept {
    bool kept = false;
    // Why what stands there was left where it is, in a box's words; empty
    // when it was kept or nothing stands there.
    std::string refused;
    explicit operator bool() const { return kept; }
  };

  // Moves the file `name` resolves to aside. Nothing is moved, and
  // `refused` says why, when it is no plain file of this user (a link, a
  // device, another user's file stay where they are), or when the system
  // refuses the move; nothing either, and no reason, where there is none
  // or the name matches several files. At most one file at a time.
  // `before_move`, for the tests: called once the file is open, before it
  // is moved.
  Kept keep(const std::string& name, const std::function<void()>& before_move = {});
  bool holds() const { return fd_ >= 0; }
  // Where the file is kept while it holds one.
  const std::filesystem::path& where() const { return aside_; }

  // Puts the file back under the name it had, unless another file has
  // taken that name meanwhile. False when it could not: the file then stays
  // kept. Never throws.
  bool put_back() noexcept;
  // Deletes it. Never throws.
  void let_go() noexcept;

  // Puts back under `name`, when nothing stands there, the file that a run
  // which ended without putting it back or letting it go (a kill) kept from
  // that name: one of this user whose keeper no longer holds its lock. One
  // that cannot go back stays kept. True when one went back. Never throws.
  static bool put_back_left(const std::string& name) noexcept;

 private:
  void release() noexcept;

  std::filesystem::path name_;   // where it was
  std::filesystem::path aside_;  // where it is kept
  int fd_ = -1;                  // open on it, its lock held
};

}  // namespace platform
