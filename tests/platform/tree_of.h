// What is under a path, to compare before and after: the path itself and,
// for a folder, everything in it, links not followed.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace platform_test {

// Each name (relative to the path's folder) with what it is: "folder",
// "file of N" bytes, "link to T" or "other". Empty when nothing is there.
inline std::map<std::string, std::string> tree_of(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  const auto note = [&](const fs::path& p) {
    const fs::file_status s = fs::symlink_status(p);
    tree[p.lexically_relative(path.parent_path()).string()] =
        s.type() == fs::file_type::symlink     ? "link to " + fs::read_symlink(p).string()
        : s.type() == fs::file_type::directory ? "folder"
        : s.type() == fs::file_type::regular   ? "file of " + std::to_string(fs::file_size(p))
                                               : "other";
  };
  if (!fs::exists(fs::symlink_status(path))) return tree;
  note(path);
  if (fs::is_directory(fs::symlink_status(path))) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(path)) note(e.path());
  }
  return tree;
}

}  // namespace platform_test
