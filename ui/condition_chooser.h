#pragma once

#include "print_source.h"
#include "rendering.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class InstalledProfileSearch;
class QMenu;
class QWidget;

// The code's menu's choice of print condition and rendering: the built-in
// conditions, the printers' profiles installed (looked for when a menu
// first asks, on a thread of their own, and shown when found, also in a
// menu already open), the one chosen now when it is neither, "Other
// profile..." for any file, and the renderings of the chosen condition.
// A file that cannot be used is named in a message box, with why.
class ConditionChooser : public QObject
{
    Q_OBJECT

  public:
    // `window`: what the file dialog and the message boxes belong to.
    ConditionChooser(QWidget *window, QObject *parent);

    // Adds "Print condition" and "Rendering" to `menu`, for `condition`
    // chosen now.
    void addTo(QMenu *menu, const PrintSource &condition);

  signals:
    void conditionChosen(const PrintSource &condition);

  private:
    void fillConditions(QMenu *conditions, const PrintSource &condition);
    void showInstalledProfiles();
    void addRenderings(QMenu *menu, const PrintSource &condition);
    void chooseFile(const QString &path, Rendering rendering);
    void chooseOtherFile(Rendering rendering);

    QWidget *window_;
    InstalledProfileSearch *installed_;
    QPointer<QMenu> openConditions_; // "Print condition" of the menu open last
    std::optional<PrintSource> openCondition_;
};
