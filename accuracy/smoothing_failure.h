// How a step of the smoothing reports its failure: the message and title of
// its box, and the description of what went wrong (shown after the message).
#pragma once

#include <exception>
#include <string>

#include "platform/run_error.h"
#include "platform/write_failure.h"

namespace accuracy {

struct SmoothingFailure {
  std::string message, title, description;
  bool reported = false;  // a data-file member's box told it already (platform::ReportedError)
};

// The steps' texts.
inline constexpr const char* kStatFileMessage = "Error Opening the Statistical File";
inline constexpr const char* kStatFileTitle = "File Open Error";
inline constexpr const char* kIndexOpenMessage = "Error Opening Indexed File";
inline constexpr const char* kIndexOpenTitle = "Open Error";
inline constexpr const char* kIndexWriteMessage = "Error Writing to Indexed File";
inline constexpr const char* kIndexWriteTitle = "Write Error";
inline constexpr const char* kHoleListMessage = "Error Reading HOLE.LIS File";
inline constexpr const char* kReadMessage = "Error Reading Indexed File";
inline constexpr const char* kReadTitle = "File Read Error";
inline constexpr const char* kSmoothingMessage = "Error Smoothing the Statistical File";
inline constexpr const char* kSmoothingTitle = "Smoothing Error";

// Runs `step`; a platform::RunError or other std::exception out of it
// becomes a SmoothingFailure with these texts. A file that could not be
// written leads its box with the cause and the file (write_failure.h), the
// step's message after them. A SmoothingFailure of an inner step passes
// unchanged.
template <class Step>
void RunSmoothingStep(const std::string& message, const std::string& title, Step&& step) {
  try {
    step();
  } catch (const platform::ReportedError& e) {
    throw SmoothingFailure{message, title, e.description(), true};
  } catch (const platform::WriteError& e) {
    throw SmoothingFailure{platform::write_failure_text(e), title, message};
  } catch (const platform::RunError& e) {
    throw SmoothingFailure{message, title, e.description()};
  } catch (const std::exception& e) {
    throw SmoothingFailure{message, title, e.what()};
  }
}

}  // namespace accuracy
