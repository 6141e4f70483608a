// Logs that contour and ellipse are started with and cannot open: a folder
// that is not there, a file that is not there, a folder in the file's place.
// The error box keeps its number and text and names the log, its folder and
// the system's reason.
#pragma once

#include <filesystem>
#include <string>

namespace testing_qt {

struct UnopenedLog {
  const char* name;
  bool folder_there;  // the folder "logs" of the test's folder, where the log is looked for
  bool log_is_a_folder;
  int number;
  const char* description;
  const char* reason;  // the system's, as the box gives it
};

inline const UnopenedLog kUnopenedLogs[] = {
    {"InAFolderThatIsNot", false, false, 76, "Path not found", "No such file or directory"},
    {"ThatIsNot", true, false, 53, "File not found", "No such file or directory"},
    {"ThatIsAFolder", true, true, 75, "Path/File access error", "Is a directory"},
};

// Makes what the case needs in `top` and gives the log's path, `log_name`
// in the folder "logs" there.
inline std::string make_unopened_log(const std::filesystem::path& top, const UnopenedLog& c,
                                     const std::string& log_name) {
  const std::filesystem::path log = top / "logs" / log_name;
  if (c.folder_there) std::filesystem::create_directory(log.parent_path());
  if (c.log_is_a_folder) std::filesystem::create_directory(log);
  return log.string();
}

// The line of the box that names the log.
inline std::string unopened_log_line(const std::string& log, const UnopenedLog& c) {
  const std::filesystem::path path(log);
  return "Cannot read " + path.filename().string() + " in the folder " + path.parent_path().string() + ": " +
         c.reason;
}

}  // namespace testing_qt
