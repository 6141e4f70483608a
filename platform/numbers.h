// Conversions between numbers and text shared by every file form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Precision { Single, Double };

// Rounding to the nearest integer with halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double round_half_even(double value);
// The same into a 16-bit integer; RunError 6 (Overflow) outside -32768..32767
// or for a value that is not finite.
std::int16_t round_to_int16(double value);
// The same into a 32-bit integer; RunError 6 outside its range.
std::int32_t round_to_int32(double value);

// The value rounded to the nearest single-precision number and held as a
// double. RunError 6 (Overflow) when it lies beyond the single range or is
// not finite.
double to_single(double value);
// Whether to_single takes the value.
bool fits_single(double value);

// The general decimal form of a number: the value rounded to 7 significant
// digits for Single (after rounding it to single precision) and 15 for
// Double, no trailing zeros, no 0 before the point below 1 in size (.25,
// -.5); exponent form ("1.5E+16", "1E-05": shortest mantissa, "E", the
// exponent's sign and at least two digits) when the decimal exponent is at
// least the digit count (7 or 15) or below -4. No blanks; 0 and -0 give "0".
// RunError 6 (Overflow) for a value that is not finite or, for Single,
// beyond the single range.
std::string general_number(double value, Precision precision);

// The shortest decimal text that reads back to exactly the same value (of
// the single-precision value for Single), in the layout of general_number
// (".5", "-2", "1.5E+16"). RunError 6 as for general_number.
std::string round_trip_number(double value, Precision precision);

// Numbers in text are signed decimals with an optional exponent:
//   [+|-] digits [. digits] [(E|e|D|d) [+|-] digits]
// with at least one digit before or after the point (".5", "5.", "1D+03").
// The value is the one strtod gives for the same text. A number too large
// for a double raises RunError 6 (Overflow); one too small gives what
// strtod gives (a subnormal or 0).

// The leading-number conversion: blanks and tabs are skipped, then the
// longest prefix that reads as a number is taken; a text that starts with
// no number gives 0 ("12abc" -> 12, "abc" -> 0, "1e" -> 1).
double leading_number(std::string_view text);

// A whole item read as a number: blanks and tabs around it allowed, nothing
// else. Empty gives 0. std::nullopt when the item is not a number.
std::optional<double> parse_number(std::string_view item);

// The plain form of a number, [-]digits[.digits][(E|e)[+|-]digits] with a
// digit before or after the point, of at most 19 significant digits and a
// value that is a whole number of at most 2^53 times a power of ten within
// 10^-22..10^22, as the text [first, last) holds it whole: its value, the
// one parse_number gives (both are correctly rounded). False, with `value`
// untouched, for any other text, which parse_number then decides. For
// readers of millions of values: most values of the data files are of this
// form.
bool parse_plain_number(const char* first, const char* last, double& value);
// The same for the longest prefix of [first, last) of that form: the end of
// the number, or nullptr (`value` untouched) when the text does not begin
// with one. The caller tells by what follows whether the item ends there.
const char* parse_plain_prefix(const char* first, const char* last, double& value);

// Text forms of strings.
std::string trim(std::string_view text);           // blanks (spaces) at both ends removed
std::string to_upper(std::string_view text);
bool iequals(std::string_view a, std::string_view b);  // ASCII, without regard to case

}  // namespace platform
