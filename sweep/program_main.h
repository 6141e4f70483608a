// The body of sweep's main (main.cpp), callable from a program of the tests:
// the real program, with a look at its file table before it starts
// (FileTable::watch_reads, to stop a run at a chosen read).
#pragma once

#include <functional>

namespace platform {
class FileTable;
}

namespace sweep {

int ProgramMain(int argc, char* argv[], const std::function<void(platform::FileTable&)>& hook = {});

}  // namespace sweep
