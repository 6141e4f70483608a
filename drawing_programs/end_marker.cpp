#include "drawing_programs/end_marker.h"

#include <cstdlib>

namespace drawing_programs {

std::string EndMarkerPath() {
  const char* path = std::getenv(kEndMarkerVariable);
  return path && *path ? std::string(path) : std::string(kEndMarkerName);
}

}  // namespace drawing_programs
