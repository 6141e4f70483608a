// File positions, rewinding, and the object's file after "close all files".
#include <gtest/gtest.h>

#include <cstdio>

#include "data_test_support.h"
#include "datafiles/torva_traj_file.h"
#include "tools/examplegen/data_file_output.h"

namespace datafiles_test {
namespace {

using datafiles::clsInputTorvaTrajFile;

// Many long acronyms, so that the first record starts beyond byte 40000, and
// records that form aim points of two records each.
examplegen::DataSet wide_header_set() {
  examplegen::DataSet set;
  set.title = "Wide header";
  const int n = 2800;
  for (int i = 1; i <= n; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "VARIABLE%06d", i);
    set.acronyms.push_back(name);
  }
  for (int r = 0; r < 6; ++r) {
    std::vector<double> record(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) record[static_cast<std::size_t>(i)] = r + i * 0.5;
    record[0] = (r / 2) * 1000.0;  // the aim point
    set.records.push_back(record);
  }
  return set;
}

class StepBack : public ::testing::TestWithParam<bool> {};

// The aim-point passes: remember the position, read, and when the record
// belongs to the next aim point go back so that it is read again.
TEST_P(StepBack, ReturnsTheSameRecordBeyond40kB) {
  TempFolder tmp;
  TestRuntime t;
  const bool binary = GetParam();
  const examplegen::DataSet set = wide_header_set();
  const std::string path = tmp.file("wide.dat");
  if (binary) {
    examplegen::write_binary_data_file(t.files, path, set);
  } else {
    examplegen::write_ascii_data_file(t.rt, path, set);
  }
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  ASSERT_EQ(file.IsBinary(), binary);
  ASSERT_EQ(file.NumAcros(), 2800);
  ASSERT_GT(file.GetFilePosition(), 40000);

  // Record k of the file must come as the k-th accepted read, whether it
  // was read once or read again after a step back.
  int next = 0;
  auto expect_record = [&](int k) {
    EXPECT_EQ(file.value(1), single(set.records[static_cast<std::size_t>(k)][0])) << "record " << k;
    EXPECT_EQ(file.value(2800), single(set.records[static_cast<std::size_t>(k)][2799])) << "record " << k;
  };
  std::vector<std::vector<int>> aim_points;
  while (!file.atEnd()) {
    file.ReadNextRecord();
    expect_record(next);
    const double aim_point = file.value(1);
    std::vector<int> members{next++};
    while (!file.atEnd()) {
      const std::int64_t before = file.GetFilePosition();
      file.ReadNextRecord();
      if (file.value(1) != aim_point) {
        file.SetFilePosition(before);
        break;
      }
      expect_record(next);
      members.push_back(next++);
    }
    aim_points.push_back(members);
  }
  EXPECT_EQ(aim_points, (std::vector<std::vector<int>>{{0, 1}, {2, 3}, {4, 5}}));
  EXPECT_TRUE(t.box_texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, StepBack, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Ascii"; });

TEST(Rewind, StartsAgainAtTheFirstRecordAndKeepsMinimaAndDefinitions) {
  TempFolder tmp;
  TestRuntime t;
  write_bytes(tmp.file("a.asc"), "1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 -4\r\n");
  write_bytes(tmp.file("head.asc"), "*\r\n" + std::string(12, ' ') + "A" + std::string(14, ' ') + "Definition of A\r\n");
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(tmp.file("a.asc"), true);
  file.RecallHeaderFile(tmp.file("head.asc"));
  file.ReadNextRecord();
  file.ReadNextRecord();
  file.Rewind();
  file.ReadNextRecord();
  EXPECT_EQ(file.value(1), 1.0);
  EXPECT_EQ(file.MinVal(2), -4.0);
  EXPECT_EQ(file.MaxVal(1), 3.0);
  EXPECT_EQ(file.Definition(1), "Definition of A");
  EXPECT_EQ(file.Definition(2), "B variable definition missing.");
  EXPECT_TRUE(file.HeaderFileOpen());
  EXPECT_EQ(t.files.open_count(), 1u);
  EXPECT_TRUE(t.box_texts().empty());
}

TEST(Rewind, AfterCloseFileOpensTheFileAgain) {
  OpenedFile f("1T\r\n 0 0 1\r\nA\r\n1\r\n2\r\n");
  f.file.CloseFile();
  EXPECT_EQ(f.file.NumAcros(), 1);  // what was read stays
  EXPECT_EQ(f.file.GetAcroPos("A"), 1);
  f.file.Rewind();
  f.file.ReadNextRecord();
  EXPECT_EQ(f.file.value(1), 1.0);
}

TEST(CloseAllFiles, TheObjectNoticesAndRewindOpensItAgain) {
  OpenedFile f("1T\r\n 0 0 1\r\nA\r\n1\r\n2\r\n");
  TestRuntime& t = f.t;
  clsInputTorvaTrajFile& file = f.file;
  write_bytes(f.tmp.file("other.asc"), "1T\r\n 0 0 1\r\nA\r\n99\r\n");
  t.files.close_all();
  // Another file on the number the object had must not be read in its place.
  t.files.open_free(f.tmp.file("other.asc"), platform::OpenMode::Input);

  EXPECT_TRUE(file.atEnd());
  file.ReadNextRecord();
  EXPECT_EQ(file.value(1), 2.0);  // still the last record of the open-time pass
  EXPECT_EQ(t.box_texts(), (std::vector<std::string>{" Error # 52 Bad file name or number\rIn module atEnd",
                                                      " Error # 52 Bad file name or number\rIn module ReadNextRecord"}));
  t.ui.clear();
  file.Rewind();
  file.ReadNextRecord();
  EXPECT_EQ(file.value(1), 1.0);
  EXPECT_TRUE(t.box_texts().empty());
  file.CloseFile();
  EXPECT_EQ(t.files.open_count(), 1u);  // the other file stays open
}

}  // namespace
}  // namespace datafiles_test
