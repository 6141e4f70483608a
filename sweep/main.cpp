// sweep: the program's entry (program_main.cpp).
#include "sweep/program_main.h"

int main(int argc, char* argv[]) { return sweep::ProgramMain(argc, argv); }
