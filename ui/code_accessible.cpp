#include "code_accessible.h"

#include "code_label.h"

#include <QAccessible>
#include <QAccessibleObject>

namespace {

QAccessibleInterface *CodeAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("CodeLabel"))
        return new CodeAccessible(static_cast<CodeLabel *>(object));
    // The main window is a plain QWidget, which Qt presents as a filler;
    // as a frame, screen readers treat it as the window it is.
    if (className == QLatin1String("Tform1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// The details as one line.
QString DetailsOf(const CodeLabel *code)
{
    return code->detailsText().replace(QLatin1Char('\n'), QStringLiteral("; "));
}

// The code, or while the placeholder shows, what is missing.
QString SpokenCode(const CodeLabel *code)
{
    if (!code->showsColour())
        if (const QString missing = DetailsOf(code); !missing.isEmpty())
            return missing;
    return code->text();
}

} // namespace

CodeAccessible::CodeAccessible(CodeLabel *code) : QAccessibleWidget(code, QAccessible::StaticText)
{
}

QString CodeAccessible::text(QAccessible::Text kind) const
{
    const auto *code = static_cast<const CodeLabel *>(widget());
    switch (kind) {
    case QAccessible::Name:
        // Focused, the code is read with its details: Orca reads no
        // description of a label.
        if (code->hasFocus() && code->showsColour())
            if (const QString details = DetailsOf(code); !details.isEmpty())
                return details;
        return SpokenCode(code);
    case QAccessible::Description:
        if (code->showsColour())
            if (const QString details = DetailsOf(code); !details.isEmpty())
                return details;
        return code->accessibleDescription(); // "HTML colour code"
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State CodeAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true; // by the focus key, though never by Tab
    return state;
}

void CodeAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(CodeAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt 6.4 has no announcements, and its name-change events reach Orca
// without the new name. What Orca 43 does speak, wherever the focus is, is a
// notification that shows; so each change shows one, named by the message.
// It stands in no widget and is drawn nowhere.
class CodeNotification : public QAccessibleObject
{
  public:
    CodeNotification(QObject *anchor, QWidget *window) : QAccessibleObject(anchor), window_(window)
    {
    }

    void setMessage(const QString &message) { message_ = message; }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(window_);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? message_ : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    QWidget *window_;
    QString message_;
};

#endif

void Announce(CodeLabel *code, const QString &message)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(code, message); // polite unless told otherwise
    QAccessible::updateAccessibility(&event);
#else
    QWidget *window = code->window();
    auto *anchor = window->findChild<QObject *>(QStringLiteral("codeNotification"),
                                                Qt::FindDirectChildrenOnly);
    if (!anchor) {
        anchor = new QObject(window);
        anchor->setObjectName(QStringLiteral("codeNotification"));
        QAccessible::registerAccessibleInterface(new CodeNotification(anchor, window));
    }
    auto *notification =
        static_cast<CodeNotification *>(QAccessible::queryAccessibleInterface(anchor));
    notification->setMessage(message);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

} // namespace

void AnnounceCodeChange(CodeLabel *code)
{
    if (QAccessible::isActive()) // else nobody listens: nothing to work out
        Announce(code, SpokenCode(code));
}

void AnnounceCodeCopied(CodeLabel *code)
{
    if (QAccessible::isActive())
        Announce(code, QObject::tr("Copied %1").arg(code->text()));
}

void AnnounceInksPasted(CodeLabel *code, const QString &message)
{
    if (QAccessible::isActive())
        Announce(code, message);
}
