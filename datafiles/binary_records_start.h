// Where the first record of a binary data file begins, told by the file's
// length and by its values.
//
// After the last acronym comes a run of separator bytes (blank, tab, CR,
// LF): the end of the acronym text as its writer made it (a line end, a
// blank line, blanks before a line end ...) and, maybe, the first bytes of
// the first value, since a single's bytes may look like separators
// (1000.158 is 20 0A 7A 44). The records, N singles each with nothing
// between them (in a stat file followed by the run and group numbers),
// begin at the run's end, every separator skipped (the file's own start),
// or up to three bytes before it, where the first value begins with
// separators. Four bytes before, the first value would be separators alone.
//
// The rule: the file's own start is read unless the file clearly says
// otherwise. Each start is weighed, in bits (a bit is a factor of two in
// how likely it is):
//   -6 for each separator byte it takes into the first value: a value
//      begins with one about once in 64 (4 of 256 bytes), with k once in 64^k;
//   +6 where the file's length leaves whole records after it, -12 where not
//      one whole record follows it (a file cut inside its first record);
//   -8 for each sign of a shift among its values (below).
// The start taken weighs at least 6 bits more than every other; where none
// does, two starts weigh alike and nothing settles it. So another start is
// taken only where the length and the values together outweigh its rarity;
// the length that agrees with the file's own start yields only to values
// that show a shift there, several signs more than at the other start, and
// values of NaN, infinities or zeros show none, however plausible a reading
// a byte off looks.
//
// Signs of a shift: what a reading one to three bytes off makes of the
// bytes of two values, and a writer does not write. Such a reading takes
// its exponent from a mantissa byte, so its sizes scatter, and the mantissa
// bytes of round values (integers, NaN, infinities, zeros) are 0:
//   - a denormal (a single below 2^-126 other than 0);
//   - a mantissa of zeros but for its lowest byte (-2.0000024, NaN's bytes
//     read a byte early; 1000 read a byte early);
//   - a size beyond 2^-100 .. 2^100 (7.9e-31 .. 1.3e30) other than a
//     marker: the largest single, or a size beyond 2^-40 .. 2^40 that is
//     the single nearest a decimal of at most three significant digits
//     (1e30, -9.99e29, 1e35, 1e20);
//   - in a column, a size more than 2^16 apart from the column's last one
//     in the records before (markers, zeros, NaN and infinities aside: a
//     marker may stand among values of any size).
// What a writer writes, read as written, is no sign: 0, NaN, infinities,
// tiny and huge values, markers, sizes that stay alike down a column. NaN
// and infinities are then refused by the record check, with their own box.
// Compared: the first 64 values of each of the first 64 whole records after
// each start, so the cost is one read of at most 64 KB (records of more
// than 1024 bytes: 64 reads of at most 259 bytes) whatever the file's size.
//
// Limits (the cases it cannot tell): where few values follow the file's own
// start (a record or two, of a few values each), or its records repeat (a
// reading a few bytes off of records that repeat repeats too, and shows no
// jump down its columns), the values from there may show no sign of a
// shift, or too few to outweigh the rarity of a first value that begins
// with separators (two or three above all) and the length: a file whose
// first value does begin with them is then read from its own start,
// shifted, or refused where two starts weigh alike. Likewise a whole file
// of few values whose own values hold signs of a shift (a value below
// 2^-100 that is no marker, a column whose size falls or leaps by more than
// 2^16), whatever its first value: a reading a byte or more early, of so
// few values, may show none, so one sign can make two starts weigh alike
// (refused) and two or more can make an earlier start the heavier (read
// shifted). Tried on random values: files of one record (a dozen values
// too), of two records of up to about eight values or three of up to four,
// of one or two values a record up to about a dozen records. Many values
// that vary down their columns show where they begin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace datafiles {

// One binary record: its bytes (values, and in a stat file the run and
// group numbers) and its values, 4-byte little-endian singles at its start.
struct BinaryRecordShape {
  std::int64_t bytes = 0;  // at least 4 * values
  int values = 0;          // at least 1
};

// Where the first record begins, counted from the first byte after the last
// acronym (0 .. run); where nothing settles it, the two starts that weigh
// alike, the heavier first.
struct BinaryRecordsStart {
  std::int64_t offset = 0;
  bool settled = true;
  std::int64_t rival = 0;  // not settled: the other start
  bool operator==(const BinaryRecordsStart&) const = default;
};

// Reads up to `count` bytes at `offset` (from the first byte after the last
// acronym) into `to`; the bytes read, fewer at the end of the file, where
// the rest of `to` is left as it was.
using ReadBytesAt = std::function<std::size_t(std::int64_t offset, unsigned char* to, std::size_t count)>;

//   run         separator bytes from the first byte after the last acronym (>= 0)
//   bytes_left  bytes of the file from the first byte after the last acronym
//               to its end (a run beyond it is taken as ending there)
// Errors of `read_at` pass through.
BinaryRecordsStart FindBinaryRecordsStart(std::int64_t run, std::int64_t bytes_left, const BinaryRecordShape& shape,
                                          const ReadBytesAt& read_at);

// The same over the bytes themselves: `rest` is the file from the first byte
// after the last acronym to its end; the run is the separators it begins with.
BinaryRecordsStart FindBinaryRecordsStart(std::string_view rest, const BinaryRecordShape& shape);

// Whether a single, alone, shows a shift: a denormal, a mantissa of zeros
// but for its lowest byte, or a size beyond 2^-100 .. 2^100 that no round
// decimal of three digits explains (above).
bool ShowsAShift(float v);

}  // namespace datafiles
