// The acronyms of a wide data file for the tests of the acronym lists:
// RANG and ANG first, then names of letters and digits in no order, with
// case variants and repeats of earlier names among them, as a sort must
// keep in their order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_names {

inline std::vector<std::string> wide_acronyms(int count) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::vector<std::string> names = {"RANG", "ANG"};
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;  // a fixed sequence, the same on every machine
    return state >> 8;
  };
  while (static_cast<int>(names.size()) < count) {
    const std::size_t n = names.size();
    if (n % 97 == 0) {  // an earlier name in other letters' case
      std::string variant = names[next() % n];
      for (char& c : variant) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c >= 'A' && c <= 'Z' ? c + 32 : c);
      names.push_back(variant);
    } else if (n % 101 == 0) {  // an earlier name again
      names.push_back(names[next() % n]);
    } else {
      std::string name(1 + next() % 8, ' ');
      for (char& c : name) c = kChars[next() % (sizeof kChars - 1)];
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace testing_names
