// A virtual X screen (Xvfb, 1366x768) for the one test process that starts
// it, so that its QApplication runs on the xcb platform as on a person's
// desktop, where windows, boxes and dialogs are shown and a person can act.
// The server ends with the process, however the process ends.
#pragma once

#include <string>

namespace testing_qt {

// Starts Xvfb and points DISPLAY and QT_QPA_PLATFORM at it; call before the
// QApplication is made. Gives the display (":12"), or an empty string with
// `why` set when the server did not start.
std::string start_xvfb_screen(std::string& why);

// The one screen of this test process: started on the first call; later
// calls give the same display (or the same empty string and `why`).
std::string process_xvfb_screen(std::string& why);

}  // namespace testing_qt
