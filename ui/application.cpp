#include "application.h"

#include "app_icon.h"
#include "main_window.h"
#include "version.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

QByteArray Environment(const char *variable)
{
    const char *value = std::getenv(variable);
    return value ? QByteArray(value) : QByteArray();
}

// The platform asked for with Qt's own -platform argument, if any.
QByteArray PlatformArgument(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return argv[i + 1];
    return {};
}

// Where Qt was told to open the window, as the user set it.
QByteArray DisplayNamed(int argc, char **argv)
{
    QByteArrayList parts;
    const QByteArray platform = PlatformArgument(argc, argv);
    if (!platform.isEmpty())
        parts << "-platform " + platform;
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const QByteArray value = Environment(variable);
        if (!value.isEmpty())
            parts << QByteArray(variable) + "=" + value;
    }
    return parts.join(", ");
}

// While the application object starts, Qt may find the display named but out
// of reach; it then ends the process with a fatal message about reinstalling
// and a core dump. Huebox says plainly what failed instead and exits 1, as
// its manual page says. Qt's messages on the way are held back: after a
// failure they would only repeat it, after a start they are passed on.
class StartUpMessages
{
  public:
    explicit StartUpMessages(const QByteArray &display)
    {
        display_ = display;
        previous_ = qInstallMessageHandler(&StartUpMessages::Handle);
    }
    ~StartUpMessages()
    {
        qInstallMessageHandler(previous_);
        for (const Held &message : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category);
            qt_message_output(message.type, context, message.text);
        }
        held_.clear();
    }

  private:
    struct Held
    {
        QtMsgType type;
        const char *category; // a category's name lives as long as the program
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "huebox: cannot open the display (%s)\n", display_.constData());
            std::fflush(stderr);
            std::_Exit(1);
        }
        held_.append({type, context.category, text});
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline QByteArray display_;
    static inline QList<Held> held_;
};

} // namespace

int RunHuebox(int argc, char **argv, const std::function<void(QWidget &)> &shown)
{
    const QByteArray display = DisplayNamed(argc, argv);
    if (display.isEmpty()) {
        std::fprintf(stderr,
                     "huebox: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                     "unset); on a machine without a screen, run: xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "huebox");
        return 1;
    }
    std::optional<StartUpMessages> startUpMessages(std::in_place, display);
    QApplication application(argc, argv);
    startUpMessages.reset();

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
