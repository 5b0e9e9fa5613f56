#include "code_accessible.h"

#include "code_details.h"
#include "code_label.h"
#include "main_window.h"

#include <QAccessible>

namespace {

QAccessibleInterface *CodeAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CodeLabel") && object && object->isWidgetType())
        return new CodeAccessible(static_cast<CodeLabel *>(object));
    return nullptr;
}

// The details as one line, or nothing outside the main window.
QString DetailsOf(const CodeLabel *code)
{
    const auto *window = qobject_cast<const Tform1 *>(code->window());
    if (!window || !window->codeDetails())
        return {};
    return window->codeDetails()->DetailsText().replace(QLatin1Char('\n'), QStringLiteral("; "));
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
        if (code->showsColour())
            return code->text();
        if (const QString missing = DetailsOf(code); !missing.isEmpty())
            return missing;
        return code->text();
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

void CodeAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(CodeAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void AnnounceCodeChange(CodeLabel *code)
{
    if (!QAccessible::isActive())
        return; // no screen reader: nothing to work out
    const QString message =
        QAccessible::queryAccessibleInterface(code)->text(QAccessible::Name);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(code, message); // polite unless told otherwise
    QAccessible::updateAccessibility(&event);
#else
    // Qt 6.4 cannot announce, and Orca speaks a changed name only for the
    // focused control or the active window; so the window's accessible name
    // (never its title) carries the code, and Orca says "Huebox, #b88a5c".
    QWidget *window = code->window();
    window->setAccessibleName(window->windowTitle() + QStringLiteral(", ") + message);
#endif
}
