// The last line sweep-bench prints: the elapsed time and the peak memory of
// the program itself.
#pragma once

#include <optional>

namespace sweep_bench {

// The peak resident set of this program in MiB: the kernel's high-water
// mark of its address space (VmHWM), which an exec starts anew. The
// resource usage's maximum (ru_maxrss) does not: it keeps what the process
// held before the exec, the parent's memory when a large program started it.
// Nothing where the kernel does not say.
std::optional<double> PeakMemoryMiB();

// "elapsed 0.123 s, peak memory 5.4 MB".
void PrintMeasure(double elapsed_seconds);

}  // namespace sweep_bench
