// sweep-bench: bench_main.cpp holds its commands.
#include <string>
#include <vector>

#include "tools/sweep_bench/bench_main.h"

int main(int argc, char** argv) { return sweep_bench::BenchMain(std::vector<std::string>(argv + 1, argv + argc)); }
