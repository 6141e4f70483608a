// The working files a run of contour makes in the current directory, and
// what a run that a stop signal ended leaves of them. Trace.Dat (written by
// each Continue) and Text.tmp (the graph window's scratch file, emptied by
// each load of the window) stay after an ordinary run as the run left them;
// sweep deletes Trace.Dat after its own run. A stopped run leaves neither
// where it made it:
//   - Text.tmp: the run's own goes. An earlier run's, which the window's
//     first load takes from its name to start the run's own, is kept aside
//     (platform/kept_aside.h) until the run ends, and a stop puts it back as
//     it was; any other end lets it go, as the load's emptying always did,
//     but only where the run's own Text.tmp has taken its place: a load
//     that could not make the run's own puts it back at once, and any end
//     without the run's own there puts it back too. Where another file has
//     taken its name meanwhile, it stays kept, and the person is told where.
//     One that a killed run kept aside is never deleted: the next run puts
//     it back as it starts, and as its first load comes, where no Text.tmp
//     stands; else it stays kept. What stands under the name and cannot be
//     kept aside (another user's file, a link, a device) is never deleted:
//     the load is refused.
//   - Trace.Dat: one the run made where there was none goes, while it is as
//     the run left it. One it wrote over an earlier file stays whole (the
//     earlier one went when the new one took its name).
// The files the person saves (CONTOUR.PLM, Temp.DAT) stay; one that a stop
// cut short never reaches its name (the file layer deletes its temporary).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_names.h"
#include "platform/kept_aside.h"
#include "platform/run_error.h"

namespace contour {

// The graph window's scratch file of the items drawn on the graph.
inline constexpr const char* kTextFileName = "Text.tmp";

class WorkingFiles {
 public:
  // As the program starts: puts back the Text.tmp a killed run kept aside,
  // where none stands.
  void AtStart();

  // Around every writing of Trace.Dat (Continue), however it ends.
  void BeforeTraceFile();
  void AfterTraceFile();

  // Frees the name Text.tmp for a graph window's load, which makes the
  // file anew (FileTable::open_anew): the first time, an earlier file there
  // is kept aside, and WriteError 75 naming it and why refuses the load
  // where it cannot be.
  void EmptyTextItems();
  // The load could not make its Text.tmp, for `e`, the exception being
  // handled: the earlier one kept aside for it goes back. Throws `e` again,
  // or where another file has taken the name meanwhile, a WriteError that
  // adds where the earlier one is kept.
  [[noreturn]] void TextItemsNotMade(const platform::RunError& e);
  // The Text.tmp that load made, at `path` (resolved), in the state `made`.
  void MadeTextItems(const std::string& path, const std::optional<platform::names::FileState>& made);

  // At the end of the program, every file closed: a run that a stop signal
  // ended removes the working files it made (above) and puts the earlier
  // Text.tmp back; any other end lets the kept one go where the run's own
  // Text.tmp stands in its place, and puts it back where none does. What
  // the person is to be told: where the earlier Text.tmp stays kept, since
  // another file has its name; empty when nothing. Never throws.
  std::string AtEnd(bool stopped) noexcept;

  // For the tests: called once the earlier Text.tmp is kept aside, before
  // the load makes its own.
  std::function<void()> kept_aside_for_tests;

 private:
  // A file the run wrote, in one folder (a dialog may change the current one).
  struct Written {
    std::string path;
    bool was_there = false;  // a file had the name before the run first wrote it
    std::optional<platform::names::FileState> left;  // as the run last left it
  };
  Written& noted(const std::string& path, bool there);

  std::vector<Written> trace_files_;
  std::optional<platform::names::FileState> trace_before_;  // before the writing under way
  std::string trace_path_;                                    // that writing's file
  std::vector<Written> text_items_;  // what each load made; `left`: which file it is
  // Whether the run's own Text.tmp stands where the earlier one was kept from.
  bool OwnTextItemsTookItsPlace() const;
  // Where the earlier Text.tmp stays kept, in a person's words.
  std::string StillKept() const;

  bool text_emptied_ = false;        // the run has emptied Text.tmp once
  platform::KeptAside earlier_text_items_;
  std::string earlier_path_;  // where it was kept from
};

}  // namespace contour
