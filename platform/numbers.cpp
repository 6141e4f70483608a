#include "platform/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/decimal_digits.h"
#include "platform/run_error.h"

namespace platform {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The writer's seven decimals taken at once: when the eight bytes at `p`
// are seven digits and then no digit, adds them to `mantissa` (as seven
// steps of mantissa * 10 + digit would) and gives p + 7; else nullptr.
// Digit by digit the steps wait on each other; this is a few independent
// operations on one word, and its length is known before they end.
const char* take_seven_digits(const char* p, const char* last, std::uint64_t& mantissa) {
  if constexpr (std::endian::native != std::endian::little) return nullptr;
  if (last - p < 8) return nullptr;
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  x ^= 0x3030303030303030;  // a digit's byte becomes its value 0..9
  // A byte of 10 or more gets its high bit set; a carry out of such a byte
  // reaches only the bytes after it, so the first marked byte is exact.
  const std::uint64_t marked = ((x + 0x7676767676767676) | x) & 0x8080808080808080;
  if (marked != 0x8000000000000000) return nullptr;
  // The seven digits moved to the top bytes behind a zero; then pairs,
  // fours and the eight combined.
  std::uint64_t d = x << 8;
  d = d * 10 + (d >> 8);
  d = (((d & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
       (((d >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >> 32;
  mantissa = mantissa * 10000000 + static_cast<std::uint32_t>(d);
  return p + 7;
}

// Single precision's largest finite value plus half its last step: any
// value at or beyond it rounds to infinity as a single.
constexpr double kSingleOverflow = 0x1.ffffffp127;

// The layout shared by general_number and round_trip_number. `digit_count`
// is 7 or 15: from that decimal exponent up, and below -4, the exponent
// form is used.
std::string layout(const DecimalDigits& d, int digit_count) {
  if (d.digits.empty()) return "0";
  std::string out;
  if (d.negative) out.push_back('-');
  const int e = d.exponent;
  const int n = static_cast<int>(d.digits.size());
  if (e >= digit_count || e < -4) {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    out.push_back('E');
    out.push_back(e < 0 ? '-' : '+');
    const std::string exp_digits = std::to_string(std::abs(e));
    if (exp_digits.size() < 2) out.push_back('0');
    out += exp_digits;
  } else if (e >= 0) {
    const int int_digits = e + 1;
    if (n <= int_digits) {
      out += d.digits;
      out.append(static_cast<std::size_t>(int_digits - n), '0');
    } else {
      out.append(d.digits, 0, static_cast<std::size_t>(int_digits));
      out.push_back('.');
      out.append(d.digits, static_cast<std::size_t>(int_digits));
    }
  } else {
    out.push_back('.');
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += d.digits;
  }
  return out;
}

void check_finite(double value) {
  if (!std::isfinite(value)) throw RunError(err::kOverflow);
}

// Length of the longest prefix of `text` that is a number (see numbers.h),
// 0 when it starts with none.
std::size_t number_prefix_length(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa_digits = 0;
  while (i < n && is_digit(text[i])) ++i, ++mantissa_digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && is_digit(text[j])) {
      while (j < n && is_digit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The value of a text that number_prefix_length accepted whole.
double convert_number(std::string_view number) {
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  // The Fortran exponent letter D is read as E; copy only when it occurs.
  std::string respelled;
  if (number.find_first_of("dD") != std::string_view::npos) {
    respelled.assign(number);
    std::replace_if(respelled.begin(), respelled.end(), [](char c) { return c == 'd' || c == 'D'; }, 'e');
    number = respelled;
  }
  double value = 0.0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc() && end == number.data() + number.size()) return value;
  // Out of range (or anything unexpected): strtod decides, so that a tiny
  // value gives the same subnormal or 0 as strtod, and a huge one overflows.
  const std::string copy(number);
  value = std::strtod(copy.c_str(), nullptr);
  if (std::isinf(value)) throw RunError(err::kOverflow);
  return value;
}

}  // namespace

double round_half_even(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double fraction = value - floor;  // exact for every double
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::int16_t round_to_int16(double value) {
  const double r = round_half_even(value);
  if (!(r >= -32768.0 && r <= 32767.0)) throw RunError(err::kOverflow);
  return static_cast<std::int16_t>(r);
}

std::int32_t round_to_int32(double value) {
  const double r = round_half_even(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw RunError(err::kOverflow);
  return static_cast<std::int32_t>(r);
}

bool fits_single(double value) { return std::fabs(value) < kSingleOverflow; }

double to_single(double value) {
  if (!fits_single(value)) throw RunError(err::kOverflow);
  return static_cast<double>(static_cast<float>(value));
}

std::string general_number(double value, Precision precision) {
  check_finite(value);
  int digit_count = 15;
  if (precision == Precision::Single) {
    value = to_single(value);
    digit_count = 7;
  }
  return layout(significant_digits(value, digit_count), digit_count);
}

std::string round_trip_number(double value, Precision precision) {
  check_finite(value);
  if (precision == Precision::Single) {
    return layout(shortest_digits(static_cast<float>(to_single(value))), 7);
  }
  return layout(shortest_digits(value), 15);
}

double leading_number(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && is_blank(text[start])) ++start;
  text.remove_prefix(start);
  const std::size_t len = number_prefix_length(text);
  if (len == 0) return 0.0;
  return convert_number(text.substr(0, len));
}

std::optional<double> parse_number(std::string_view item) {
  while (!item.empty() && is_blank(item.front())) item.remove_prefix(1);
  while (!item.empty() && is_blank(item.back())) item.remove_suffix(1);
  if (item.empty()) return 0.0;
  if (number_prefix_length(item) != item.size()) return std::nullopt;
  return convert_number(item);
}

const char* parse_plain_prefix(const char* first, const char* last, double& value) {
  // Clinger's fast path: a mantissa and a power of ten that are both exact
  // doubles give the correctly rounded value with one multiplication or
  // division.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  const char* const digits_start = p;
  while (p != last && *p == '0') ++p;  // leading zeros count for nothing
  const char* significant_start = p;
  std::uint64_t mantissa = 0;
  for (; p != last && is_digit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  std::ptrdiff_t significant = p - significant_start;
  std::ptrdiff_t digits = p - digits_start;
  int decimals = 0;
  if (p != last && *p == '.') {
    const char* const decimals_start = ++p;
    if (significant == 0) {
      while (p != last && *p == '0') ++p;
    }
    significant_start = p;
    if (const char* seven = take_seven_digits(p, last, mantissa)) p = seven;
    for (; p != last && is_digit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    significant += p - significant_start;
    decimals = static_cast<int>(p - decimals_start);
    digits += decimals;
  }
  if (digits == 0 || significant > 19) return nullptr;
  int exponent = 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool minus = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    const char* const exponent_start = q;
    for (; q != last && is_digit(*q); ++q) {
      if (q - exponent_start == 4) return nullptr;
      exponent = exponent * 10 + (*q - '0');
    }
    // "1e" is the number 1 followed by a letter.
    if (q != exponent_start) {
      p = q;
      if (minus) exponent = -exponent;
    } else {
      exponent = 0;
    }
  }
  if (mantissa == 0) {
    value = negative ? -0.0 : 0.0;
    return p;
  }
  const int power = exponent - decimals;
  if (mantissa > kLargestExact || power < -22 || power > 22) return nullptr;
  const auto m = static_cast<double>(mantissa);
  const double magnitude = power >= 0 ? m * kPowersOfTen[power] : m / kPowersOfTen[-power];
  value = negative ? -magnitude : magnitude;
  return p;
}

bool parse_plain_number(const char* first, const char* last, double& value) {
  double v;
  if (parse_plain_prefix(first, last, v) != last) return false;
  value = v;
  return true;
}

std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string to_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_upper(c);
  return out;
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  }
  return true;
}

}  // namespace platform
