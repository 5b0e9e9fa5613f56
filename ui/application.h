#pragma once

#include <functional>

class QWidget;

// Starts Huebox: the application object, the main window and the event loop.
// Returns the process exit code: 0 once the window is closed. `shown`, if
// given, is called with the window once it is shown (the start-up benchmark
// uses it to stop after the first frame).
int RunHuebox(int argc, char **argv, const std::function<void(QWidget &)> &shown = {});
