#pragma once

// Starts Huebox: the application object, the main window and the event loop.
// Returns the process exit code: 0 once the window is closed.
int RunHuebox(int argc, char **argv);
