#include "platform/decimal_digits.h"

#include <charconv>
#include <string_view>

namespace platform {

namespace {

// Takes apart the scientific text "[-]d[.ddd]e[+-]xx" of to_chars.
DecimalDigits split_scientific(std::string_view text) {
  DecimalDigits d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] >= '0' && text[i] <= '9') d.digits.push_back(text[i]);
  }
  if (i < text.size()) {
    std::string_view exp = text.substr(i + 1);
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d = DecimalDigits{};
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
