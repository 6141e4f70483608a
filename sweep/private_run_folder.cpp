#include "sweep/private_run_folder.h"

#include <QByteArray>
#include <QtGlobal>

#include "drawing_programs/end_marker.h"
#include "sweep/control_files.h"

namespace sweep {

namespace {
constexpr const char* kRunFolderPrefix = "sweep-run";
}  // namespace

// The programs a run starts inherit sweep's environment (as they do
// STARTED_BY_SWEEP): the marker's path is there for the time of the run.
PrivateRunFolder::PrivateRunFolder()
    : folder_(kRunFolderPrefix, {kEllipseLogName, drawing_programs::kEndMarkerName}) {
  qputenv(drawing_programs::kEndMarkerVariable, QByteArray::fromStdString(end_marker()));
}

PrivateRunFolder::~PrivateRunFolder() { qunsetenv(drawing_programs::kEndMarkerVariable); }

std::string PrivateRunFolder::ellipse_log() const { return folder_.file(kEllipseLogName); }

std::string PrivateRunFolder::end_marker() const { return folder_.file(drawing_programs::kEndMarkerName); }

}  // namespace sweep
