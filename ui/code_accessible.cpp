#include "code_accessible.h"

#include "code_keys.h"
#include "code_label.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QTimer>

namespace {

QAccessibleInterface *CodeAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Asked for each class of the object from its own up: the first answers.
    Q_UNUSED(className);
    if (auto *code = qobject_cast<CodeLabel *>(object))
        return new CodeAccessible(code);
    return nullptr;
}

// The details as one line.
QString DetailsOf(const CodeLabel *code)
{
    return code->detailsText()
        .replace(QStringLiteral(".\n"), QStringLiteral(". "))
        .replace(QLatin1Char('\n'), QStringLiteral("; "));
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

QString CodeAccessible::CopyAction()
{
    return QStringLiteral("copy");
}

QString CodeAccessible::PasteInksAction()
{
    return QStringLiteral("paste");
}

QStringList CodeAccessible::actionNames() const
{
    return {CopyAction(), showMenuAction(), PasteInksAction()};
}

QString CodeAccessible::localizedActionDescription(const QString &name) const
{
    if (name == CopyAction())
        return QObject::tr("Copy the code");
    if (name == showMenuAction())
        return QObject::tr("Open the code's menu");
    if (name == PasteInksAction())
        return QObject::tr("Paste the inks for the colour code on the clipboard");
    return QAccessibleWidget::localizedActionDescription(name);
}

void CodeAccessible::doAction(const QString &name)
{
    auto *code = static_cast<CodeLabel *>(widget());
    if (name == CopyAction())
        code->copyCode();
    else if (name == showMenuAction())
        emit code->keyboardMenuRequested(code->keyboardMenuPosition());
    else if (name == PasteInksAction())
        emit code->pasteRequested();
}

QStringList CodeAccessible::keyBindingsForAction(const QString &name) const
{
    if (name == CopyAction())
        return {CodeKeys::CopyCode().toString(QKeySequence::NativeText)};
    if (name == showMenuAction())
        return {QKeySequence(Qt::SHIFT | Qt::Key_F10).toString(QKeySequence::NativeText)};
    if (name == PasteInksAction())
        return {CodeKeys::PasteInks().toString(QKeySequence::NativeText)};
    return {};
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

ScopedAnnouncementListener::Heard testListener = nullptr;

// Someone listens: a screen reader, or a test.
bool Listening()
{
    return testListener || QAccessible::isActive();
}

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

// The code's changes while typing wait until the typing settles: "100"
// is one announcement, not three.
constexpr int kSettleMilliseconds = 400;

QTimer *SettleTimer(CodeLabel *code, bool create)
{
    auto *timer = code->findChild<QTimer *>(QStringLiteral("codeAnnouncementSettle"),
                                            Qt::FindDirectChildrenOnly);
    if (!timer && create) {
        timer = new QTimer(code);
        timer->setObjectName(QStringLiteral("codeAnnouncementSettle"));
        timer->setSingleShot(true);
        timer->setInterval(kSettleMilliseconds);
    }
    return timer;
}

void Announce(CodeLabel *code, const QString &message)
{
    // What is said now supersedes a change still settling.
    if (QTimer *settle = SettleTimer(code, false))
        settle->stop();
    if (testListener)
        testListener(message);
    if (!QAccessible::isActive())
        return;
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
    if (!Listening()) // nothing to work out
        return;
    QTimer *settle = SettleTimer(code, true);
    if (!settle->property("connected").toBool()) {
        settle->setProperty("connected", true);
        QObject::connect(settle, &QTimer::timeout, code,
                         [code] { Announce(code, SpokenCode(code)); });
    }
    settle->start();
}

void AnnounceCodeCopied(CodeLabel *code)
{
    if (Listening())
        Announce(code, QObject::tr("Copied %1").arg(code->text()));
}

void AnnounceInksPasted(CodeLabel *code, const QString &message)
{
    if (Listening())
        Announce(code, message);
}

ScopedAnnouncementListener::ScopedAnnouncementListener(Heard heard) : previous_(testListener)
{
    testListener = heard;
}

ScopedAnnouncementListener::~ScopedAnnouncementListener()
{
    testListener = previous_;
}
