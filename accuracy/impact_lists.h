// DHIMP.ASC, NMIMP.ASC and GEIMP.ASC: the direct hits, near misses and gross
// errors of the accepted aim points of a delivery-accuracy pass, in printed
// lines (printed_line.h), on the fixed file numbers 55, 56 and 57:
//   line 1   the input file's title
//   line 2   the X trace name, then at the next print zone the Y trace name
//   then per accepted aim point one line per impact of the class, its miss
//   from the aim point as the accuracy routine returns it: X from column 1
//   and the negated Y at the next print zone (singles in print form), and
//   the end line "*" at column 1 and "*" at column 15.
// A list that received no point is deleted when the pass finishes.
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/file_table.h"

namespace accuracy {

enum class ImpactClass { DirectHit = 0, NearMiss = 1, GrossError = 2 };

class ImpactLists {
 public:
  static constexpr int kFirstFileNumber = 55;  // 55 hits, 56 near misses, 57 gross errors

  // Opens the three lists for output (replacing them) and writes their headers.
  ImpactLists(platform::FileTable& files, const std::array<std::string, 3>& names, const std::string& title,
              const std::string& xName, const std::string& yName);

  // One aim point's points of a class, rows of (X, negated Y), and the end line.
  void AddBlock(ImpactClass which, std::span<const std::array<float, 2>> points);

  // Closes the lists and deletes those that received no point.
  void Finish();

  bool Used(ImpactClass which) const { return used_[static_cast<std::size_t>(which)]; }

 private:
  static int number(ImpactClass which) { return kFirstFileNumber + static_cast<int>(which); }
  platform::FileTable& files_;
  std::array<std::string, 3> names_;
  std::array<bool, 3> used_{};
};

}  // namespace accuracy
