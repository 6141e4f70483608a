// stopped-road: the real sweep, or with "bench" as its first argument the
// real sweep-bench (the rest is its command line), that sends itself a
// signal at a chosen read of a chosen file: the seam that lets the kill
// tests stop a run of sweep's own road at a point they choose, without
// timing. The environment says where:
//
//   STOP_AT="SIGNAL FILE OFFSET [WRITING]"
//
// The signal comes at the first read of FILE (its name, any case) that
// begins at OFFSET or later -- with WRITING, at the first such read while
// WRITING (a name in the current directory) is being written under its
// temporary name: in the middle of the pass that writes it, however many
// passes over FILE came before. It is said on the standard error
// ("stopped-road: signal at FILE"). Without STOP_AT the programs run as they
// are.
//
//   FAIL_TEMPORARY="FILE ERRNO"
//
// has the temporary of FILE (its name, any case) fail to be made with that
// errno (FileTable::fail_temporaries): a full disk or a folder that refuses
// new files, without one.
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/temporary_name.h"
#include "sweep/program_main.h"
#include "tools/sweep_bench/bench_main.h"

namespace {

struct StopAt {
  int signal = 0;
  std::string file;
  std::int64_t offset = 0;
  std::string writing;
  std::atomic<bool> sent = false;  // the reader's threads may read at once
};

void watch(platform::FileTable& files, const std::shared_ptr<StopAt>& at) {
  files.watch_reads([at](const std::string& path, std::int64_t offset) {
    if (offset < at->offset || !platform::iequals(platform::names::file_part(path), at->file)) return;
    if (!at->writing.empty() && !std::filesystem::exists(platform::temporary_name::of(
                                    platform::names::cur_dir_path(at->writing)))) {
      return;
    }
    if (at->sent.exchange(true)) return;
    std::cerr << "stopped-road: signal at " << at->file << std::endl;
    std::raise(at->signal);
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  std::shared_ptr<StopAt> at;
  if (const char* where = std::getenv("STOP_AT")) {
    at = std::make_shared<StopAt>();
    std::istringstream(where) >> at->signal >> at->file >> at->offset >> at->writing;
  }
  std::optional<platform::TemporaryFault> refused;
  if (const char* fault = std::getenv("FAIL_TEMPORARY")) {
    refused.emplace();
    std::istringstream(fault) >> refused->file_name >> refused->error;
  }
  const auto hook = [&at, &refused](platform::FileTable& files) {
    if (at) watch(files, at);
    if (refused) files.fail_temporaries(*refused);
  };
  if (argc > 1 && std::string(argv[1]) == "bench") {
    return sweep_bench::BenchMain(std::vector<std::string>(argv + 2, argv + argc), hook);
  }
  return sweep::ProgramMain(argc, argv, hook);
}
