// Where the first record of a binary data file begins, told by the file's
// length and by its values.
//
// After the last acronym comes a run of separator bytes (blank, tab, CR,
// LF): the end of the acronym text as its writer made it (blanks and a line
// end, a blank line, a blank after the line end ...) and, maybe, the first
// bytes of the first value, since a single's bytes may look like separators
// (1000.158 is 20 0A 7A 44). The records, N singles each with nothing
// between them (in a stat file followed by the run and group numbers),
// begin at the run's end, every separator skipped, or up to three bytes
// before it, where the first value begins with separators. Candidates,
// counted from the first byte after the last acronym: the run's end, and
// each of the three offsets before it (within the run) whose first value
// reads as a measurement (below). Four bytes or more before the run's end,
// the first value would be made of separators alone, a single below 2^-62.
//
// The evidence, in this order:
//   1. The length: the candidate that leaves whole records after it (at most
//      one does: the candidates lie within four bytes and a record is a
//      multiple of four long), when its records read as measurements.
//   2. The values: else the candidate nearest the run's end whose records
//      read as measurements. So a file cut mid-record is read where its
//      values read as measurements, also where its cut tail makes a shifted
//      reading the one that leaves whole records; where several read as
//      measurements, the one nearest the run's end wins.
//   3. The length and the run's end together: else the run's end where it
//      leaves whole records (a whole file of values that read as
//      measurements in no reading).
//   4. No candidate leaves a whole record to read: the run's end (nothing
//      is read either way).
// Nothing settles it, and no start is given, where some candidate leaves a
// record to read, the records of none read as measurements, and the run's
// end leaves no whole records: whichever were taken would hand out numbers
// made of the bytes of two values, or values nothing tells from those.
//
// Records read as measurements when at most 1 in 16 of the non-zero values
// compared is odd (ReadsAsMeasurement); zeros tell nothing, since a run of
// them reads as zeros whatever the shift. A reading one to three bytes off takes the bytes of
// two values for one: its exponent comes from a mantissa byte, which gives
// a size far from any measurement (or no number) in about half of them,
// and the low mantissa bytes of round values, 0, give denormals. Compared:
// the first 64 values of each of the first 64 whole records after each
// candidate, so the cost is one read of at most 64 KB (records of more than
// 1024 bytes: 64 reads of at most 259 bytes) and 16384 values looked at,
// whatever the file's size.
//
// Limits: where a shifted reading also reads as measurements (values of
// missing-value markers alone, or few values), a file cut at a length that
// makes that reading the one leaving whole records is read shifted. Of
// random measurements, about one file in forty cut after one record was;
// of two million whose whole records hold 16 values other than 0, none. A
// whole file whose first value begins with separators and whose values do
// not read as measurements gets no start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace datafiles {

// One binary record: its bytes (values, and in a stat file the run and
// group numbers) and its values, 4-byte little-endian singles at its start.
struct BinaryRecordShape {
  std::int64_t bytes = 0;  // at least 4 * values
  int values = 0;          // at least 1
};

// Reads up to `count` bytes at `offset` (from the first byte after the last
// acronym) into `to`; the bytes read, fewer at the end of the file, where
// the rest of `to` is left as it was.
using ReadBytesAt = std::function<std::size_t(std::int64_t offset, unsigned char* to, std::size_t count)>;

// The offset of the first record from the first byte after the last acronym
// (0 .. run), or nothing when nothing settles it (see above).
//   run         separator bytes from the first byte after the last acronym (>= 0)
//   bytes_left  bytes of the file from the first byte after the last acronym
//               to its end (a run beyond it is taken as ending there)
// Errors of `read_at` pass through.
std::optional<std::int64_t> FindBinaryRecordsStart(std::int64_t run, std::int64_t bytes_left,
                                                   const BinaryRecordShape& shape, const ReadBytesAt& read_at);

// The same over the bytes themselves: `rest` is the file from the first byte
// after the last acronym to its end; the run is the separators it begins with.
std::optional<std::int64_t> FindBinaryRecordsStart(std::string_view rest, const BinaryRecordShape& shape);

// Whether a single is a value a simulation writes: 0; or a normal number
// (not NaN, infinite or denormal) of a size from 2^-40 to 2^64 (about
// 9.1e-13 to 1.8e19); or one beyond those sizes that is the single nearest
// a decimal of at most three significant digits, such as the missing-value
// markers 1e30 and -9.99e29, or the largest single. Others are odd.
bool ReadsAsMeasurement(float v);

}  // namespace datafiles
