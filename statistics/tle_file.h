// The TLE file of target location errors: a title line, then nine numbers
// read item by item (an item ends at a comma or a line end, a number also at
// a blank), so the nine may stand on one line or several; anything after the
// ninth is not read. They form a 3 x 3 table in reading order; the trace
// passes use items 1 (X), 5 (Y) and 2 (the pair).
#pragma once

#include <string>

namespace platform {
class FileTable;
}
namespace accuracy {
struct RunState;
}

namespace statistics {

// Reads state.TleFileName on file number 24 into TleTitle (the whole first
// line, every character kept) and TleValues, and closes the number again.
//
// Throws platform::RunError, whose description names the file and the item:
// the file cannot be opened (53 ...), it ends before the ninth number (62),
// or an item is not a number, an empty item included (13). A number too
// large for a double raises 6. TleTitle and the values read before the
// failure keep what was read; the rest keep their earlier contents.
void ReadTleFile(accuracy::RunState& state, platform::FileTable& files);

}  // namespace statistics
