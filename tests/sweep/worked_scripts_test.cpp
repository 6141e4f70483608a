// The worked jobs of examples/scripts/, run headless as the README shows them
// (scripts/run_job.sh): sweep, contour with a spline drawn by script, ellipse
// and the plotting program. Checks the drawing each leaves, Sweep.PLM, and its
// picture; that every viewer command it prints works after the run; and
// that the README shows each script as it is. The README's own lines that
// run ellipse by hand leave the repository's examples as they are.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "data_fixtures.h"
#include "drawing/drawing_reader.h"
#include "platform/file_table.h"
#include "platform/opened_file.h"
#include "tests/support/drawing_legibility.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

struct JobRun {
  int status = -1;
  std::string output;  // standard output and error
};

JobRun run_job(const std::string& job, const std::string& folder) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("BUILD_DIR", SWEEP_BUILD_DIR);
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start("bash", {SWEEP_SOURCE_DIR "/scripts/run_job.sh", QString::fromStdString(job),
                         QString::fromStdString(folder)});
  JobRun run;
  if (!process.waitForFinished(120000)) process.kill();
  process.waitForFinished();
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = process.readAll().toStdString();
  return run;
}

struct Drawing {
  std::vector<drawing::Segment> segments;
  std::vector<std::vector<drawing::Point>> points;  // of each segment; empty for texts
};

Drawing read_drawing(const std::string& path) {
  platform::FileTable files;
  platform::OpenedFile in(files, path, platform::OpenMode::Input);
  drawing::DrawingReader reader(in.file(), path);
  reader.ReadHeader();
  Drawing d;
  while (!reader.AtEnd()) {
    d.segments.push_back(reader.ReadSegment());
    const int type = static_cast<int>(std::lround(d.segments.back().record.type));
    d.points.push_back(type == 7 || type == 30 || type == 31 ? std::vector<drawing::Point>{}
                                                             : reader.SegmentPoints(d.segments.back()));
  }
  return d;
}

int type_of(const drawing::Segment& s) { return static_cast<int>(std::lround(s.record.type)); }

// Closed curves of many points: the ellipses.
int ellipse_count(const Drawing& d) {
  int n = 0;
  for (std::size_t i = 0; i < d.segments.size(); ++i) {
    const auto& p = d.points[i];
    n += type_of(d.segments[i]) == 20 && p.size() > 20 && p.front().x == p.back().x && p.front().y == p.back().y;
  }
  return n;
}

bool has_text(const Drawing& d, int type, const std::string& line) {
  for (const drawing::Segment& s : d.segments) {
    if (type_of(s) == type && std::find(s.text_lines.begin(), s.text_lines.end(), line) != s.text_lines.end())
      return true;
  }
  return false;
}

// The length units that the drawing's texts name (titles, legend): "feet"
// for feet or ft, "metres" for metres, meters or (m) and (m/...).
std::set<std::string> length_units(const Drawing& d) {
  static const std::regex feet(R"(\bfeet\b|\bft\b)", std::regex::icase);
  static const std::regex metres(R"(\bmet(re|er)s?\b|\(m[)/])", std::regex::icase);
  std::set<std::string> units;
  for (const drawing::Segment& s : d.segments) {
    for (const std::string& line : s.text_lines) {
      if (std::regex_search(line, feet)) units.insert("feet");
      if (std::regex_search(line, metres)) units.insert("metres");
    }
  }
  return units;
}

// Every ellipse lies on an aim point of the example grid (ranges 1000 to
// 5000 ft, angles 0 to 90 degrees, drawn below the x axis, moved by the
// file's target offset (120, -80)): its centre within 50 ft of one, as a
// mean impact error of a few feet moves it.
void expect_ellipses_on_the_aim_points(const Drawing& d) {
  for (std::size_t i = 0; i < d.segments.size(); ++i) {
    const auto& p = d.points[i];
    if (type_of(d.segments[i]) != 20 || p.size() <= 20) continue;
    double cx = 0, cy = 0;
    for (std::size_t k = 0; k + 1 < p.size(); ++k) {
      cx += p[k].x / static_cast<double>(p.size() - 1);
      cy += p[k].y / static_cast<double>(p.size() - 1);
    }
    double nearest = 1e300;
    for (int r = 1000; r <= 5000; r += 1000) {
      for (int a = 0; a <= 90; a += 15) {
        const double rad = a * std::acos(-1.0) / 180;
        nearest = std::min(nearest, std::hypot(cx - 120 - r * std::cos(rad), cy + 80 + r * std::sin(rad)));
      }
    }
    EXPECT_LT(nearest, 50.0) << "the ellipse centred at (" << cx << ", " << cy << ")";
  }
}

void expect_error_ellipses(const Drawing& d, const fs::path& /*folder*/) {
  EXPECT_EQ(ellipse_count(d), 35);  // one about each aim point: 5 ranges by 7 angles
  expect_ellipses_on_the_aim_points(d);
  EXPECT_TRUE(has_text(d, 31, "1 tic = 200 feet"));
}

void expect_contour_with_spline(const Drawing& d, const fs::path& /*folder*/) {
  // The spline drawn by script, through the points clicked in the graph's
  // coordinates, moved by the example file's target offset (120, -80).
  const std::vector<std::pair<double, double>> clicked = {{3000, 0}, {2598, -1500}, {1500, -2598}, {0, -3000}};
  int splines = 0;
  for (std::size_t i = 0; i < d.segments.size(); ++i) {
    if (type_of(d.segments[i]) != 16) continue;
    ++splines;
    ASSERT_EQ(d.points[i].size(), clicked.size());
    for (std::size_t k = 0; k < clicked.size(); ++k) {
      EXPECT_NEAR(d.points[i][k].x, clicked[k].first + 120, 1e-6) << k;
      EXPECT_NEAR(d.points[i][k].y, clicked[k].second - 80, 1e-6) << k;
    }
  }
  EXPECT_EQ(splines, 1);
  // The labelled points of the seven rays.
  EXPECT_EQ(std::count_if(d.segments.begin(), d.segments.end(),
                          [](const drawing::Segment& s) { return type_of(s) == 17 && s.record.colour == 7; }),
            7);
}

// The drawing's axes: its longest horizontal and longest vertical line.
struct Axes {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

Axes axes_of(const Drawing& d) {
  Axes axes;
  double across = 0, down = 0;
  for (std::size_t i = 0; i < d.segments.size(); ++i) {
    const auto& p = d.points[i];
    if (type_of(d.segments[i]) != 20 || p.size() != 2) continue;
    const auto [x0, x1] = std::minmax(p[0].x, p[1].x);
    const auto [y0, y1] = std::minmax(p[0].y, p[1].y);
    if (y0 == y1 && x1 - x0 > across) {
      across = x1 - x0;
      axes.xmin = x0;
      axes.xmax = x1;
    }
    if (x0 == x1 && y1 - y0 > down) {
      down = y1 - y0;
      axes.ymin = y0;
      axes.ymax = y1;
    }
  }
  return axes;
}

// The mean of each aim point's block of an impact list (rows of X and
// negated Y, each block ended by a line "*  *").
std::vector<std::array<double, 2>> block_means(const fs::path& list) {
  std::ifstream in(list, std::ios::binary);
  std::string line;
  std::getline(in, line);  // the title
  std::getline(in, line);  // the trace names
  std::vector<std::array<double, 2>> means;
  std::array<double, 2> sum{};
  int n = 0;
  while (std::getline(in, line)) {
    if (line.rfind("*", 0) == 0) {
      means.push_back({sum[0] / n, sum[1] / n});
      sum = {};
      n = 0;
      continue;
    }
    std::istringstream values(line);
    double x = 0, y = 0;
    values >> x >> y;
    sum[0] += x;
    sum[1] += y;
    ++n;
  }
  return means;
}

// Guards ellipses drawn at about twice their aim point's range (2119 ft
// for the aim point at 1000 ft), past the drawing's axes, when VESK.ASC's
// means were the mean impact points and ellipse's default centre added
// them to the aim point. With the default centre, ellipse k (in the order
// of the example's aim points: range fastest, 1000 to 5000 ft, then angle,
// 0 to 90 degrees) is centred at its aim point, moved by the file's target
// offset (120, -80) and by its bias: the mean miss of its near misses
// (NMIMP.ASC's block k; the magnification is 1), the ellipse's pivot. Every
// centre lies within the drawing's axes.
void expect_delivery_accuracy(const Drawing& d, const fs::path& folder) {
  EXPECT_EQ(ellipse_count(d), 35);
  const std::vector<std::array<double, 2>> biases = block_means(folder / "NMIMP.ASC");
  ASSERT_EQ(biases.size(), 35u);
  const Axes axes = axes_of(d);
  int k = 0;
  for (std::size_t i = 0; i < d.segments.size(); ++i) {
    const auto& p = d.points[i];
    if (type_of(d.segments[i]) != 20 || p.size() <= 20) continue;
    ASSERT_LT(k, 35);
    const double cx = d.segments[i].record.px, cy = d.segments[i].record.py;  // the centre, to 0.001
    const double range = 1000.0 * (k % 5 + 1), angle = 15 * (k / 5) * std::acos(-1.0) / 180;
    const double aim_x = 120 + range * std::cos(angle), aim_y = -80 - range * std::sin(angle);
    const std::array<double, 2>& bias = biases[static_cast<std::size_t>(k)];
    SCOPED_TRACE("ellipse " + std::to_string(k + 1) + " centred at (" + std::to_string(cx) + ", " +
                 std::to_string(cy) + ")");
    EXPECT_LT(std::hypot(bias[0], bias[1]), 20.0) << "a bias of a few feet";
    EXPECT_NEAR(cx, aim_x + bias[0], 0.01) << "its aim point moved by its bias, along X";
    EXPECT_NEAR(cy, aim_y + bias[1], 0.01) << "and across";
    EXPECT_GE(cx, axes.xmin);
    EXPECT_LE(cx, axes.xmax);
    EXPECT_GE(cy, axes.ymin);
    EXPECT_LE(cy, axes.ymax);
    ++k;
  }
  EXPECT_TRUE(has_text(d, 30, "Impact Conditions and Univariate Statistics for 50% Confidence"));
  EXPECT_TRUE(has_text(d, 30, "Bivariate Statistics for 50% Confidence"));
}

struct JobCase {
  const char* job;
  void (*expect_drawing)(const Drawing&, const fs::path& folder);
  std::vector<std::string> also_written;  // beside Sweep.PLM and its picture
  std::set<std::string> units;            // the one length unit its texts name, if any
};

class WorkedScript : public ::testing::TestWithParam<JobCase> {
 protected:
  WorkedScript() : temp("job") {}
  sweep_test::TempFolder temp;
};

TEST_P(WorkedScript, RunsHeadlessToTheDrawingAndItsPicture) {
  const std::string folder = temp.path("run");
  const JobRun run = run_job(GetParam().job, folder);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string drawing_file = folder + "/Sweep.PLM";
  const std::string picture = drawing_file + ".png";
  EXPECT_NE(run.output.find("Drawing: " + drawing_file), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Its picture: " + picture), std::string::npos) << run.output;
  for (const std::string& name : GetParam().also_written) {
    EXPECT_NE(run.output.find("  " + name + "\n"), std::string::npos) << name << "\n" << run.output;
    EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
  }

  const Drawing d = read_drawing(drawing_file);
  GetParam().expect_drawing(d, folder);
  // The titles and the legend of one drawing name one unit, that of the data.
  EXPECT_EQ(length_units(d), GetParam().units);

  QImage image(QString::fromStdString(picture));
  ASSERT_FALSE(image.isNull()) << picture;
  EXPECT_EQ(image.size(), QSize(680, 680));
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) drawn += image.pixelColor(x, y) != QColor(Qt::white);
  }
  EXPECT_GT(drawn, 1000) << "a blank picture";
}

// What the plotting program shows of the job's drawing, in its window at its
// default size and so in its picture: no text (axis labels, the scale
// legend, the titles of the delivery-accuracy table) touches an ellipse, the
// spline or a marker; the axis labels sit beside their tics and the titles
// are read whole.
TEST_P(WorkedScript, ItsDrawingIsShownWithNoTextOnTheData) {
  const std::string folder = temp.path("run");
  const JobRun run = run_job(GetParam().job, folder);
  ASSERT_EQ(run.status, 0) << run.output;
  testing_qt::app();
  const std::string drawing_file = folder + "/Sweep.PLM";
  const testing_drawing::ShownDrawing shown(drawing_file);
  EXPECT_EQ(testing_drawing::texts_on_data(*shown.view), std::vector<std::string>{});
  EXPECT_EQ(testing_drawing::misplaced_axis_labels(*shown.view, drawing_file), std::vector<std::string>{});
  EXPECT_EQ(testing_drawing::unreadable_text_blocks(*shown.view, drawing_file), std::vector<std::string>{});
}

// The drawing file without its text blocks (type 30: a segment line and its
// two text lines).
std::string without_text_blocks(const std::string& path) {
  std::vector<std::string> lines;
  {
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  }
  const Drawing d = read_drawing(path);
  for (auto s = d.segments.rbegin(); s != d.segments.rend(); ++s) {
    if (type_of(*s) != 30) continue;
    const auto first = lines.begin() + (s->record.line - 1);
    lines.erase(first, first + 3);
  }
  const std::string out = path + ".without-blocks";
  std::ofstream file(out, std::ios::binary);
  for (const std::string& line : lines) file << line;
  return out;
}

// The titles of the delivery-accuracy table go below the plot, where there
// is room for them: the drawing's every point lies in the window where it
// lies without them.
TEST(WorkedDeliveryAccuracyDrawing, ItsTitlesLeaveThePlotWhereItIs) {
  sweep_test::TempFolder temp("job");
  const std::string folder = temp.path("run");
  const JobRun run = run_job("delivery-accuracy", folder);
  ASSERT_EQ(run.status, 0) << run.output;
  testing_qt::app();
  const std::string with = folder + "/Sweep.PLM", without = without_text_blocks(with);
  const Drawing d = read_drawing(without);
  ASSERT_EQ(read_drawing(with).segments.size(), d.segments.size() + 2);
  const testing_drawing::ShownDrawing titled(with), plain(without);
  int points = 0, moved = 0;
  for (const std::vector<drawing::Point>& segment : d.points) {
    for (const drawing::Point& p : segment) {
      ++points;
      const QPointF at(p.x, -p.y);  // the scene's y points down
      moved += titled.view->viewportTransform().map(at) != plain.view->viewportTransform().map(at);
    }
  }
  EXPECT_GT(points, 35 * 100);
  EXPECT_EQ(moved, 0);
}

// The commands "see it with: COMMAND" that the run printed.
std::vector<std::string> viewer_commands(const std::string& output) {
  static const std::regex line(R"(see it with: ([^\n]*))");
  std::vector<std::string> commands;
  for (auto m = std::sregex_iterator(output.begin(), output.end(), line); m != std::sregex_iterator(); ++m)
    commands.push_back((*m)[1]);
  return commands;
}

// Every command the run printed works as printed once the run has ended:
// the drawing it names is the one that stays, Sweep.PLM.
TEST_P(WorkedScript, EveryViewerCommandItPrintsWorksAfterTheRun) {
  const std::string folder = temp.path("run");
  const JobRun run = run_job(GetParam().job, folder);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> commands = viewer_commands(run.output);
  EXPECT_EQ(commands, std::vector<std::string>{SWEEP_BUILD_DIR "/sweep/drawing-viewer " + folder + "/Sweep.PLM"})
      << run.output;
  for (const std::string& command : commands) {
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start("sh", {"-c", QString::fromStdString(command)});
    ASSERT_TRUE(shell.waitForFinished(60000)) << command;
    EXPECT_EQ(shell.exitCode(), 0) << command << "\n" << shell.readAll().toStdString();
  }
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Fault guarded: the run wrote ellipse's control file over the ELLIPSE.LOG
// of the folder (examples/ holds one, as a user keeps ellipse's inputs
// there) and deleted it at its end. Every file of examples/ that the job
// does not write stays as it was.
TEST_P(WorkedScript, LeavesTheExamplesEllipseLogAsItWas) {
  const std::string folder = temp.path("run");
  const JobRun run = run_job(GetParam().job, folder);
  ASSERT_EQ(run.status, 0) << run.output;
  for (const char* name : {"ELLIPSE.LOG", "IMPACT.ASC", "HEAD.ASC", "DETERM.ASC", "Traj.ASC"}) {
    EXPECT_EQ(file_text(fs::path(folder) / name), file_text(fs::path(SWEEP_SOURCE_DIR) / "examples" / name)) << name;
  }
}

// The README shows every script of the job as a block indented by four blanks.
TEST_P(WorkedScript, IsShownInTheReadmeAsItIs) {
  const std::string readme = file_text(fs::path(SWEEP_SOURCE_DIR) / "README.md");
  const fs::path scripts = fs::path(SWEEP_SOURCE_DIR) / "examples/scripts" / GetParam().job;
  int shown = 0;
  for (const auto& entry : fs::directory_iterator(scripts)) {
    std::istringstream lines(file_text(entry.path()));
    std::string block, line;
    while (std::getline(lines, line)) block += (line.empty() ? "" : "    " + line) + "\n";
    EXPECT_NE(readme.find(block), std::string::npos) << entry.path() << " is not in the README as it is";
    ++shown;
  }
  EXPECT_GE(shown, 2);
}

// Every file under `folder` by its path there, with its bytes.
std::map<std::string, std::string> files_under(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = file_text(entry.path());
  }
  return files;
}

// The README's block of commands (lines indented by four blanks) that holds `line`.
std::string readme_commands_holding(const std::string& line) {
  std::istringstream readme(file_text(fs::path(SWEEP_SOURCE_DIR) / "README.md"));
  std::string text, block;
  bool found = false;
  while (std::getline(readme, text)) {
    if (text.rfind("    ", 0) != 0) {
      if (found) break;
      block.clear();
      continue;
    }
    block += text.substr(4) + "\n";
    found = found || text.find(line) != std::string::npos;
  }
  return found ? block : std::string();
}

// The README's lines that draw the example ellipses by hand, played as given
// in a tree laid out as the repository (its examples/, the programs built
// under build/), with a script in place of the person: whatever the person
// does in ellipse, examples/ stays as it is, and every command ellipse run
// by itself prints works as printed.
struct ReadmeEllipseCase {
  const char* name;
  const char* person;   // ellipse's script
  const char* written;  // what it leaves in the copy
  bool drawn;
};

class ReadmeEllipse : public ::testing::TestWithParam<ReadmeEllipseCase> {
 protected:
  ReadmeEllipse() : temp("readme") {}
  sweep_test::TempFolder temp;
};

TEST_P(ReadmeEllipse, LeavesTheRepositorysExamplesAsTheyAre) {
  const std::string commands = readme_commands_holding("sweep/ellipse ELLIPSE.LOG");
  ASSERT_FALSE(commands.empty()) << "the README shows no ellipse command";
  const fs::path root = temp.make_folder("repository");
  fs::copy(fs::path(SWEEP_SOURCE_DIR) / "examples", root / "examples", fs::copy_options::recursive);
  fs::create_directories(root / "build");
  fs::create_directory_symlink(fs::path(SWEEP_BUILD_DIR) / "sweep", root / "build/sweep");
  const std::map<std::string, std::string> examples = files_under(root / "examples");

  QProcess shell;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("SWEEP_SETTINGS_DIR", QString::fromStdString(temp.make_folder("settings")));
  env.insert("ELLIPSE_UI_SCRIPT", QString::fromStdString(temp.write("ellipse.script", GetParam().person)));
  env.remove("STARTED_BY_SWEEP");
  shell.setProcessEnvironment(env);
  shell.setWorkingDirectory(QString::fromStdString(root.string()));
  shell.setProcessChannelMode(QProcess::MergedChannels);
  shell.start("bash", {"-e", "-c", QString::fromStdString(commands)});
  ASSERT_TRUE(shell.waitForFinished(120000)) << commands;
  const std::string output = shell.readAll().toStdString();

  EXPECT_EQ(files_under(root / "examples"), examples) << commands;
  EXPECT_TRUE(fs::exists(root / "build/ellipse-example" / GetParam().written)) << output;
  if (!GetParam().drawn) return;
  EXPECT_EQ(shell.exitCode(), 0) << commands << output;
  const std::vector<std::string> printed = viewer_commands(output);
  ASSERT_EQ(printed.size(), 1u) << output;
  EXPECT_NE(printed[0].find("/build/ellipse-example/ELLIPSE.plm"), std::string::npos) << printed[0];
  QProcess viewer;
  viewer.setProcessEnvironment(env);
  viewer.start("sh", {"-c", QString::fromStdString(printed[0])});
  ASSERT_TRUE(viewer.waitForFinished(60000));
  EXPECT_EQ(viewer.exitCode(), 0) << printed[0];
}

INSTANTIATE_TEST_SUITE_P(
    PersonsWays, ReadmeEllipse,
    ::testing::Values(ReadmeEllipseCase{"Continue", "wait frmElip\nclick cmdContinue\ninput feet\nexit\n",
                                        "ELLIPSE.plm", true},
                      ReadmeEllipseCase{"FileExit", "wait frmElip\nclick mnuExit\n", "SWEEP.END", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The worked ellipse jobs, played as scripts/run_job.sh plays them, on an
// impact file of sweep-bench's make-impact in place of the example's: 1000
// aim points, more than a drawing holds.
class WorkedScriptOnManyAimPoints : public ::testing::TestWithParam<const char*> {
 protected:
  WorkedScriptOnManyAimPoints() : temp("many") {}
  sweep_test::TempFolder temp;
};

// Fault guarded: ellipse's box of the aim points a drawing could not hold
// ended both jobs with status 3 and no Sweep.PLM, their scripts having no
// line for it (nor could any line fit every input). The box comes only for
// some inputs and needs no line: each job ends with its drawing of the aim
// points that fit, and ellipse's standard error says what it left out.
TEST_P(WorkedScriptOnManyAimPoints, EndsWithItsDrawing) {
  const fs::path run = temp.make_folder("run");
  for (const auto& entry : fs::directory_iterator(fs::path(SWEEP_SOURCE_DIR) / "examples")) {
    if (entry.is_regular_file() && entry.path().filename() != "IMPACT.ASC")
      fs::copy_file(entry.path(), run / entry.path().filename());
  }
  const std::string settings = temp.make_folder("settings");
  const testing_qt::ProgramOutcome made = testing_qt::run_program(
      {SWEEP_BENCH, {"make-impact", (run / "IMPACT.ASC").string(), "3000"}, run.string(), settings, {}});
  ASSERT_EQ(made.status, 0) << made.err;

  testing_qt::ProgramRun start{SWEEP_EXE, {}, run.string(), settings, {}};
  start.scripts["SWEEP_UI_SCRIPT"] = temp.write("start.script", "open " + (run / "IMPACT.ASC").string() + "\nexit\n");
  ASSERT_EQ(testing_qt::run_program(start).status, 0);

  const fs::path job = fs::path(SWEEP_SOURCE_DIR) / "examples/scripts" / GetParam();
  testing_qt::ProgramRun played{SWEEP_EXE, {}, run.string(), settings, {}};
  played.scripts["SWEEP_UI_SCRIPT"] = (job / "sweep.script").string();
  played.scripts["ELLIPSE_UI_SCRIPT"] = (job / "ellipse.script").string();
  const testing_qt::ProgramOutcome r = testing_qt::run_program(played);
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::exists(run / "Sweep.PLM")) << r.err;
  const Drawing d = read_drawing((run / "Sweep.PLM").string());
  const int drawn = ellipse_count(d);
  EXPECT_GT(drawn, 600);
  EXPECT_LT(drawn, 1000);
  EXPECT_NE(r.err.find("ELLIPSE: " + std::to_string(drawn) + " of the 1000 aim points were drawn"), std::string::npos)
      << r.err;
}

INSTANTIATE_TEST_SUITE_P(Jobs, WorkedScriptOnManyAimPoints, ::testing::Values("error-ellipses", "delivery-accuracy"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(
    Jobs, WorkedScript,
    ::testing::Values(JobCase{"error-ellipses", expect_error_ellipses, {"SweepF2.Log"}, {"feet"}},
                      JobCase{"contour", expect_contour_with_spline, {"SweepF2.Log"}, {}},
                      JobCase{"delivery-accuracy", expect_delivery_accuracy, {"DHIMP.ASC", "NMIMP.ASC", "GEIMP.ASC"},
                              {"feet"}}),
    [](const auto& info) {
      std::string name = info.param.job;
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

}  // namespace
