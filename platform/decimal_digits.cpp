#include "platform/decimal_digits.h"

#include <charconv>
#include <string_view>

namespace platform {

namespace {

// Takes apart the scientific text "[-]d[.ddd]e[+-]xx" of to_chars. Every
// number written as text passes here, so the digits are taken in two
// pieces, around the point, not one by one.
DecimalDigits split_scientific(std::string_view text) {
  DecimalDigits d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  d.digits.assign(mantissa.substr(0, point));
  if (point != std::string_view::npos) d.digits.append(mantissa.substr(point + 1));
  const std::size_t last = d.digits.find_last_not_of('0');
  if (last == std::string::npos) return DecimalDigits{};
  d.digits.resize(last + 1);
  if (e != std::string_view::npos) {
    std::string_view exp = text.substr(e + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
  }
  return d;
}

template <typename T>
DecimalDigits shortest(T value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return split_scientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

}  // namespace

DecimalDigits shortest_digits(double value) { return shortest(value); }
DecimalDigits shortest_digits(float value) { return shortest(value); }

DecimalDigits significant_digits(double value, int count) {
  // The exact binary value correctly rounded to the digit count, as printf's
  // "%.*e" rounds it, without printf's cost.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, count - 1);
  return split_scientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

}  // namespace platform
