// sweep-bench's commands (bench_main.cpp), callable from a program of the
// tests: the real commands, with a look at the run's file table before the
// run (FileTable::watch_reads, to stop a pass at a chosen read).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {
class FileTable;
}

namespace sweep_bench {

using FileTableHook = std::function<void(platform::FileTable&)>;

// `args` are the command line after the program's name; the exit status.
int BenchMain(const std::vector<std::string>& args, const FileTableHook& hook = {});

}  // namespace sweep_bench
