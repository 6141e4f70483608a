#include "outside/plotting_window.h"

#include <QBuffer>
#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

#include "outside/drawing_scene.h"
#include "outside/drawing_view.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/opened_file.h"
#include "platform/read_failure.h"
#include "platform/run_error.h"

namespace outside {

namespace {
// Room that a window manager's frame and caption take, at most.
constexpr QSize kWindowFrame{16, 48};

// The drawing; one that cannot be opened is a ReadError naming it, its
// folder and the system's reason, for the caller's box to say which file.
DrawingScene read_drawing(const std::string& path) {
  try {
    return ReadDrawingScene(path);
  } catch (const platform::AmbiguousName&) {
    throw;  // names the files itself
  } catch (const platform::RunError& e) {
    if (platform::unread_reason(path)) throw platform::ReadError(e, path);
    throw;
  }
}
}  // namespace

void PlottingWindowProgram::DoDRAW() {
  DrawingScene drawing = read_drawing(filename_);
  QDialog window;
  window.setObjectName("PlottingWindow");
  window.setWindowTitle(QString::fromStdString((caption_.empty() ? "" : caption_ + " - ") + drawing.title));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new DrawingView(drawing.scene.get(), drawing.frame));
  // The view's own size, which its picture has too, unless the screen is smaller.
  QSize size = DrawingView::kDefaultSize;
  if (const QScreen* screen = window.screen()) size = size.boundedTo(screen->availableSize() - kWindowFrame);
  window.resize(size);
  window.exec();
}

PlottingProgramFactory plotting_window_program() {
  return [] { return std::make_unique<PlottingWindowProgram>(); };
}

std::string DrawingPicturePath(const std::string& drawing_path) { return drawing_path + ".png"; }

void PicturePlottingProgram::set_filename(const std::string& path) {
  RecordingPlottingProgram::set_filename(path);
  filename_ = path;
}

void PicturePlottingProgram::DoDRAW() {
  RecordingPlottingProgram::DoDRAW();
  DrawingScene drawing = read_drawing(filename_);
  const QImage image = RenderDrawingView(*drawing.scene, drawing.frame);
  // An earlier picture of another letter case is the one replaced.
  const std::string picture = platform::names::resolve(DrawingPicturePath(filename_)).string();
  QByteArray png;
  QBuffer buffer(&png);
  bool written = buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG");
  std::optional<platform::WriteError> refused;
  if (written) {
    // Whole or not at all, under the suite's temporary name until then
    // (file_table.h): a run stopped meanwhile leaves none, one killed
    // leaves what the next run in the folder removes.
    try {
      platform::FileTable files;
      platform::OpenedFile out(files, picture, platform::OpenMode::Output);
      out.file().write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
      out.close();
    } catch (const platform::WriteError& e) {
      refused = e;
      written = false;
    } catch (const platform::RunError&) {
      written = false;
    }
  }
  if (!written) {
    log_.push_back("picture not written: " + picture);
    // The file layer's error names the picture, and where it could not be
    // opened its folder and the system's reason (a link it does not follow).
    if (refused) throw *refused;
    throw platform::RunError(platform::err::kPathFileAccess, "cannot write the picture " + picture);
  }
  log_.push_back("picture=" + picture);
}

PlottingProgramFactory picture_plotting_program(std::vector<std::string>& log) {
  return [&log] { return std::make_unique<PicturePlottingProgram>(log); };
}

PlottingProgramFactory person_or_picture_plotting_program(std::function<bool()> person_has_it,
                                                         std::vector<std::string>& log) {
  return [person_has_it = std::move(person_has_it), &log]() -> std::unique_ptr<PlottingProgram> {
    if (person_has_it()) return std::make_unique<PlottingWindowProgram>();
    return std::make_unique<PicturePlottingProgram>(log);
  };
}

}  // namespace outside
