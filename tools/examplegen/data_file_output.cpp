#include "tools/examplegen/data_file_output.h"

#include <stdexcept>

#include "datafiles/little_endian.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_table.h"
#include "platform/number_pattern.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"

namespace examplegen {

namespace {

constexpr std::size_t kTitleBytes = 100;

std::string bytes_of_int32(std::int32_t v) {
  unsigned char b[4];
  datafiles::write_le_int32(v, b);
  return std::string(reinterpret_cast<const char*>(b), 4);
}

}  // namespace

void write_ascii_data_file(platform::Runtime rt, const std::string& path, const DataSet& set) {
  datafiles::clsInputTorvaTrajFile out(rt);
  out.OpenFile(path, false);
  out.FileTitle(set.title);
  out.NumAcros(static_cast<int>(set.acronyms.size()));
  for (std::size_t i = 0; i < set.acronyms.size(); ++i) out.Acronym(static_cast<int>(i) + 1, set.acronyms[i]);
  out.WriteHeaderInfo();
  for (const std::vector<double>& record : set.records) {
    for (std::size_t i = 0; i < record.size(); ++i) out.value(static_cast<int>(i) + 1, record[i]);
    out.WriteRecord();
  }
  out.CloseFile();
}

float as_read_from_text(double v) {
  const std::string text = platform::format_pattern(v, "###0.0000000");
  const std::optional<double> read = platform::parse_number(text);
  if (!read) throw std::runtime_error("value text does not read back: " + text);
  return static_cast<float>(*read);
}

void write_binary_data_file(platform::FileTable& files, const std::string& path, const DataSet& set) {
  std::string bytes = set.title.substr(0, kTitleBytes);
  bytes.resize(kTitleBytes, ' ');
  bytes += bytes_of_int32(0) + bytes_of_int32(0) + bytes_of_int32(static_cast<std::int32_t>(set.acronyms.size()));
  for (std::size_t i = 0; i < set.acronyms.size(); ++i) bytes += (i == 0 ? "" : " ") + set.acronyms[i];
  bytes += "\r\n";
  for (const std::vector<double>& record : set.records) {
    for (double v : record) {
      unsigned char b[4];
      datafiles::write_le_float(as_read_from_text(v), b);
      bytes.append(reinterpret_cast<const char*>(b), 4);
    }
  }
  platform::OpenedFile out(files, path, platform::OpenMode::Output);
  out.file().write(bytes);
  out.close();
}

}  // namespace examplegen
