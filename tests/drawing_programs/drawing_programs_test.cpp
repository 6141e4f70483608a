// The helpers that contour and ellipse share: colour tables, the pen cycle,
// the remembered working directory, centring, the about box, the notice
// of a drawing written and the end marker.
#include <gtest/gtest.h>

#include <QPointer>
#include <cstdlib>

#include "drawing_programs/colours.h"
#include "drawing_programs/drawing_notice.h"
#include "drawing_programs/end_marker.h"
#include "drawing_programs/frm_about.h"
#include "drawing_programs/working_directory.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/scripted_ui.h"
#include "platform/settings_store.h"
#include "platform/ui_service.h"
#include "platform/widgets/center_form.h"
#include "platform/write_failure.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/marker_places.h"
#include "tests/support/qt_test_app.h"

using namespace drawing_programs;

namespace {

struct ColorCase {
  const char* name;
  int index;         // given to IndexToColor
  ColorValue color;  // expected
};

class IndexToColorCases : public ::testing::TestWithParam<ColorCase> {};

TEST_P(IndexToColorCases, GivesTheTableColour) {
  EXPECT_EQ(IndexToColor(static_cast<ColorIndex>(GetParam().index)), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Table, IndexToColorCases,
                         ::testing::Values(ColorCase{"Zero", 0, kBlack}, ColorCase{"Black", 1, kBlack},
                                           ColorCase{"Red", 2, 255}, ColorCase{"Green", 3, 65280},
                                           ColorCase{"Blue", 4, 16711680}, ColorCase{"Cyan", 5, 16776960},
                                           ColorCase{"Magenta", 6, 16711935}, ColorCase{"Yellow", 7, 65535},
                                           ColorCase{"Eight", 8, kBlack}, ColorCase{"MinusOne", -1, kBlack}),
                         [](const auto& info) { return std::string(info.param.name); });

class ColorToIndexCases : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorToIndexCases, MatchesOnlyExactColours) {
  EXPECT_EQ(ColorToIndex(GetParam().color), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorToIndexCases,
                         ::testing::Values(ColorCase{"Black", 1, 0}, ColorCase{"White", 1, kWhite},
                                           ColorCase{"Grey", 1, 128 + 128 * 256 + 128 * 65536},
                                           ColorCase{"Red", 2, 255}, ColorCase{"RedOffByOneBit", 1, 254},
                                           ColorCase{"Green", 3, 65280}, ColorCase{"Blue", 4, 16711680},
                                           ColorCase{"Cyan", 5, 16776960}, ColorCase{"Magenta", 6, 16711935},
                                           ColorCase{"Yellow", 7, 65535}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Colours, IndexRoundTripKeepsTheSevenColoursAndTurnsWhiteBlack) {
  for (ColorValue c : {kBlack, kRed, kGreen, kBlue, kCyan, kMagenta, kYellow})
    EXPECT_EQ(IndexToColor(ColorToIndex(c)), c) << c;
  EXPECT_EQ(IndexToColor(ColorToIndex(kWhite)), kBlack);
}

TEST(Colours, PenCycleRunsThroughTheIndexOrderBackToBlack) {
  ColorValue c = kBlack;
  std::vector<ColorValue> seen;
  for (int i = 0; i < 7; ++i) seen.push_back(c = NextColor(c));
  EXPECT_EQ(seen, (std::vector<ColorValue>{kRed, kGreen, kBlue, kCyan, kMagenta, kYellow, kBlack}));
  EXPECT_EQ(NextColor(kWhite), kBlack);
  EXPECT_EQ(NextColor(12345), kBlack);
}

// LoadWorkingDirectory against a settings store of the test's own.
class WorkingDirectory : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "Software\\Trelvane\\Contour";
  platform_test::TempFolder cwd{true};  // the current directory while the test runs
  platform::ScriptedUi ui{"CONTOUR"};
  platform::FileTable files;
  platform::SettingsStore store{make_folder("settings")};
  platform::Runtime rt{ui, files};
  std::string current = platform::names::current_dir() + "/";

  std::string make_folder(const std::string& name) const {
    std::filesystem::create_directories(cwd.file(name));
    return cwd.file(name);
  }

  std::string load(const std::string& default_text) {
    std::string wd = default_text;
    LoadWorkingDirectory(rt, store, kKey, wd);
    return wd;
  }
};

TEST_F(WorkingDirectory, WithoutAStoredValueTheDefaultIsCheckedAndKept) {
  const std::string data = make_folder("data") + "/";
  EXPECT_EQ(load(data), data);
  EXPECT_EQ(load(cwd.file("gone") + "/"), current);
}

TEST_F(WorkingDirectory, AStoredFolderReplacesTheDefault) {
  const std::string data = make_folder("data") + "/";
  SaveWorkingDirectory(rt, store, kKey, data);
  EXPECT_EQ(store.read(kKey, "Working Directory"), data);
  EXPECT_EQ(load(current), data);
}

TEST_F(WorkingDirectory, FallsBackToTheCurrentDirectory) {
  const std::string data = make_folder("data");
  struct {
    const char* why;
    std::string stored;
  } cases[] = {
      {"empty value", ""},
      {"folder no longer exists", cwd.file("gone") + "/"},
      // the last character is cut whatever it is: ".../data" is looked up as ".../dat"
      {"no trailing separator", data},
  };
  for (const auto& c : cases) {
    store.write(kKey, "Working Directory", c.stored);
    EXPECT_EQ(load(data + "/"), current) << c.why;
  }
  EXPECT_TRUE(ui.events().empty());  // silently
}

TEST(CenterFormOffsets, AWindowLargerThanTheScreenGetsANegativePosition) {
  EXPECT_EQ(platform::widgets::center_offset(1000, 400), 300);
  EXPECT_EQ(platform::widgets::center_offset(400, 1000), -300);
}

TEST(AboutBox, HasItsDesignedCaptionAndClosesOnOk) {
  testing_qt::app();
  QPointer<frmAbout> about = new frmAbout(kContourAboutCaption, "CONTOUR");
  EXPECT_EQ(about->windowTitle(), "CONTOUR Version ");
  EXPECT_EQ(about->cmdOK->objectName(), "cmdOK");
  EXPECT_EQ(about->cmdOK->text(), "OK");
  about->show();
  testing_qt::click(about->cmdOK);
  testing_qt::settle();
  EXPECT_TRUE(about.isNull());  // unloaded
}

}  // namespace

namespace {

struct NoticeCase {
  const char* name;
  std::string program_directory;  // the folder of the program
  std::string written;            // the file as it is on the disk, in the current directory
  std::string given;              // the name the program wrote it under
  std::string viewer_word;        // the viewer as the command line names it
  std::string drawing_word;       // the drawing likewise, relative to the current directory
};

class DrawingNotice : public ::testing::TestWithParam<NoticeCase> {
 protected:
  platform_test::TempFolder cwd{true};
};

// Where the drawing is, found as it is spelt on the disk, and a command that
// a shell runs as it stands.
TEST_P(DrawingNotice, SaysWhereTheDrawingIsAndTheCommandThatShowsIt) {
  const NoticeCase& c = GetParam();
  cwd.write(c.written, "title\r\n");
  const std::string here = platform::names::current_dir() + "/";
  const std::string drawing = c.drawing_word.front() == '\'' ? "'" + here + c.drawing_word.substr(1) : here + c.drawing_word;
  EXPECT_EQ(DrawingWrittenNotice("CONTOUR", c.program_directory, c.given),
            "CONTOUR: drawing written: " + here + c.written + "\nCONTOUR: see it with: " + c.viewer_word + " " + drawing);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DrawingNotice,
    ::testing::Values(NoticeCase{"Plain", "/opt/suite/", "CONTOUR.plm", "CONTOUR.plm", "/opt/suite/drawing-viewer",
                                 "CONTOUR.plm"},
                      NoticeCase{"OtherLetterCase", "/opt/suite/", "CONTOUR.plm", "contour.PLM",
                                 "/opt/suite/drawing-viewer", "CONTOUR.plm"},
                      NoticeCase{"Blanks", "/my suite/bin/", "my run's ELLIPSE.plm", "my run's ELLIPSE.plm",
                                 "'/my suite/bin/drawing-viewer'", "'my run'\\''s ELLIPSE.plm'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The end marker of Exit, in a current directory of the test's own; the
// test names the marker's path in SWEEP_END_MARKER as sweep does.
class EndMarker : public ::testing::Test {
 protected:
  ~EndMarker() override { unsetenv(kEndMarkerVariable); }
  void name_marker(const std::string& path) { setenv(kEndMarkerVariable, path.c_str(), 1); }
  // The one box: a file that could not be written, named with its folder and the reason.
  void expect_box(const std::string& line) const {
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].text, "Error # 75 Path/File access error\r" + line);
    EXPECT_EQ(ui.events()[0].title, platform::kWriteFailureTitle);
    EXPECT_EQ(ui.events()[0].style, platform::mb::kOkOnly | platform::mb::kCritical);
  }

  platform_test::TempFolder cwd{true};
  platform::ScriptedUi ui{"CONTOUR"};
};

TEST_F(EndMarker, RunAloneTheProgramMakesAnEmptySweepEndInItsCurrentDirectory) {
  LeaveEndMarker(ui);
  EXPECT_TRUE(ui.events().empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(cwd.file("SWEEP.END")));
  EXPECT_EQ(cwd.read("SWEEP.END"), "");
}

TEST_F(EndMarker, StartedBySweepItMakesItWhereSweepSaid) {
  std::filesystem::create_directory(cwd.file("run"));
  name_marker(cwd.file("run/SWEEP.END"));
  LeaveEndMarker(ui);
  EXPECT_TRUE(ui.events().empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(cwd.file("run/SWEEP.END")));
  EXPECT_FALSE(std::filesystem::exists(cwd.file("SWEEP.END")));
}

class EndMarkerAt : public EndMarker, public ::testing::WithParamInterface<testing_qt::MarkerPlace> {};

// Fault guarded: Exit replaced whatever SWEEP_END_MARKER named with an
// empty file (a person's notes emptied, through a link too), and where the
// folder was gone or the path a folder, contour's Exit ended in "Run-time
// error" and ellipse's made nothing without a word.
TEST_P(EndMarkerAt, LeavesWhatIsThereAndSaysWhyThereIsNone) {
  testing_qt::make_marker_places(cwd.path());
  name_marker(cwd.file(GetParam().path));
  LeaveEndMarker(ui);
  expect_box(testing_qt::marker_place_line(cwd.path(), GetParam()));
  testing_qt::expect_marker_places_as_made(cwd.path());
}

INSTANTIATE_TEST_SUITE_P(Places, EndMarkerAt, ::testing::ValuesIn(testing_qt::kMarkerPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A SWEEP.END in the current directory of a program run alone, however
// spelt: left as it is, never emptied, and the box says so.
struct Existing {
  const char* name;
  const char* file;
  const char* bytes;
};

class EndMarkerOverAnExistingOne : public EndMarker, public ::testing::WithParamInterface<Existing> {};

// Started by sweep, the marker must be new for the run to see it: the box
// says why it is not. Run by itself, no run waits for it: not a word.
TEST_P(EndMarkerOverAnExistingOne, IsNotMadeAndTheOneThereStays) {
  const Existing& c = GetParam();
  cwd.write(c.file, c.bytes);
  LeaveEndMarker(ui);
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(cwd.read(c.file), c.bytes);
  name_marker(cwd.file(c.file));
  LeaveEndMarker(ui);
  expect_box("Cannot write " + std::string(c.file) + " in the folder " + platform::names::current_dir() +
             ": File exists");
  EXPECT_EQ(cwd.read(c.file), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Spellings, EndMarkerOverAnExistingOne,
                         ::testing::Values(Existing{"AnEarlierMarker", "SWEEP.END", ""},
                                           Existing{"APersonsFileInAnotherLetterCase", "Sweep.End", "mine\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
