#include "application.h"

#include "app_icon.h"
#include "main_window.h"
#include "version.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool IsSet(const char *variable)
{
    const char *value = std::getenv(variable);
    return value && *value;
}

// Qt aborts with a long message when it finds no display; say it plainly.
bool DisplayNamed()
{
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

} // namespace

int RunHuebox(int argc, char **argv, const std::function<void(QWidget &)> &shown)
{
    if (!DisplayNamed()) {
        std::fprintf(stderr,
                     "huebox: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                     "unset); on a machine without a screen, run: xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "huebox");
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(VersionRecord::InternalName);
    QApplication::setApplicationDisplayName(VersionRecord::ProductName);
    QApplication::setApplicationVersion(VersionRecord::FileVersion);
    QApplication::setDesktopFileName(VersionRecord::ApplicationId);
    QApplication::setWindowIcon(HueboxIcon(application.devicePixelRatio()));

    Tform1 window;
    form1 = &window;
    window.show();
    if (shown)
        shown(window);
    const int exitCode = QApplication::exec();
    form1 = nullptr;
    return exitCode;
}
