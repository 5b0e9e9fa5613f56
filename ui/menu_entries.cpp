#include "menu_entries.h"

#include <QAction>
#include <QVariant>

namespace {

// Where a disabled entry keeps why, to say it when chosen.
constexpr char kWhyProperty[] = "hueboxWhyNot";

} // namespace

QString EntryText(const std::string &text)
{
    return QString::fromStdString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

void Unable(QAction *action, const QString &why)
{
    action->setEnabled(false);
    action->setProperty(kWhyProperty, why);
    action->setStatusTip(why);
    action->setToolTip(why);
}

QString WhyNot(const QAction *action)
{
    return action->property(kWhyProperty).toString();
}
