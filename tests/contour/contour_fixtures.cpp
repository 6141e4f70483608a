#include "tests/contour/contour_fixtures.h"

#include "tests/platform/temp_root.h"

#include <fstream>
#include <random>
#include <sstream>

namespace contour_test {

TempCwd::TempCwd(const std::string& name) {
  std::random_device rd;
  folder_ = platform_test::temp_root() / ("contour-" + name + "-" + std::to_string(rd()));
  std::filesystem::create_directories(folder_);
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
}

TempCwd::~TempCwd() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(folder_, ec);
}

std::string TempCwd::path(const std::string& name) const {
  return name.empty() ? folder_.string() : (folder_ / name).string();
}

std::string TempCwd::write(const std::string& name, const std::string& content) const {
  std::ofstream out(folder_ / name, std::ios::binary);
  out << content;
  return path(name);
}

std::string TempCwd::make_folder(const std::string& name) const {
  std::filesystem::create_directories(folder_ / name);
  return path(name);
}

std::string data_file(const std::string& title, const std::vector<std::string>& names,
                      const std::vector<std::vector<double>>& records) {
  std::ostringstream text;
  text << "1" << title << "\r\n 0   0   " << names.size() << " \r\n";
  for (const auto& name : names) text << name << std::string(name.size() < 16 ? 16 - name.size() : 1, ' ');
  text << "\r\n";
  for (const auto& record : records) {
    for (double v : record) text << v << "  ";
    text << "\r\n";
  }
  return text.str();
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace contour_test
