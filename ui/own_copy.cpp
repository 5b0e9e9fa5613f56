#include "own_copy.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

bool copying = false;
bool ownCopy = false;

// Where the window system says who owns the clipboard (X11, Wayland), it
// has the last word; elsewhere only changes seen here count.
bool PlatformTracksOwner()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

void WatchClipboard()
{
    static const bool watching = [] {
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, qApp, [] {
            if (!copying)
                ownCopy = false;
        });
        return true;
    }();
    Q_UNUSED(watching);
}

} // namespace

OwnCopyScope::OwnCopyScope()
{
    WatchClipboard();
    copying = true;
}

OwnCopyScope::~OwnCopyScope()
{
    copying = false;
    ownCopy = true;
}

void CopyFromWindow(const QString &text)
{
    OwnCopyScope scope;
    QGuiApplication::clipboard()->setText(text);
}

bool ClipboardHoldsOwnCopy()
{
    if (!ownCopy)
        return false;
    return !PlatformTracksOwner() || QGuiApplication::clipboard()->ownsClipboard();
}
