#include "sweep/kept_drawing.h"

#include "drawing_programs/drawing_notice.h"
#include "sweep/sweep_program.h"

namespace sweep {

void NameKeptDrawing(SweepProgram& program, const std::string& writer, const std::string& drawing) {
  program.notice(drawing_programs::DrawingWrittenNotice(writer, program.program_directory(), drawing));
}

}  // namespace sweep
