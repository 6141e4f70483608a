// What SWEEP_END_MARKER may name where contour's and ellipse's Exit can make
// no marker: a person's file, a link to it, a folder that is gone, a folder.
// The places are made in a folder of the test's own; none may be written,
// emptied or replaced, and the box names the path and the system's reason.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_qt {

struct MarkerPlace {
  const char* name;
  const char* path;    // in the test's folder: what SWEEP_END_MARKER names
  const char* reason;  // the system's, as the box gives it
};

inline const MarkerPlace kMarkerPlaces[] = {
    {"APersonsFile", "notes.txt", "File exists"},
    {"ALinkToAPersonsFile", "link to notes", "File exists"},
    {"InAFolderThatIsGone", "gone/SWEEP.END", "No such file or directory"},
    {"AFolder", "a folder", "File exists"},
};

inline constexpr const char* kPersonsNotes = "the person's notes\r\n";

inline std::string marker_place_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The person's notes.txt, a link to it and a folder, in `folder`.
inline void make_marker_places(const std::filesystem::path& folder) {
  std::ofstream(folder / "notes.txt", std::ios::binary) << kPersonsNotes;
  std::filesystem::create_symlink("notes.txt", folder / "link to notes");
  std::filesystem::create_directory(folder / "a folder");
}

// Each as it was made, and nothing where the folder is gone.
inline void expect_marker_places_as_made(const std::filesystem::path& folder) {
  EXPECT_EQ(marker_place_bytes(folder / "notes.txt"), kPersonsNotes);
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link to notes"));
  EXPECT_EQ(std::filesystem::read_symlink(folder / "link to notes"), "notes.txt");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder"));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "a folder"));
  EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

// The line of the box that names the place in `folder` and the reason.
inline std::string marker_place_line(const std::filesystem::path& folder, const MarkerPlace& place) {
  const std::filesystem::path path = folder / place.path;
  return "Cannot write " + path.filename().string() + " in the folder " + path.parent_path().string() + ": " +
         place.reason;
}

}  // namespace testing_qt
