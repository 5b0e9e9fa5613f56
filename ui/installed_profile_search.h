#pragma once

#include "installed_profiles.h"

#include <QObject>

#include <optional>
#include <vector>

class QThread;

// The printers' profiles installed, looked for on a thread of their own the
// first time they are asked for (never at start-up), so that a menu opens
// at once however many folders there are to look in; the window gets them
// when they are found.
class InstalledProfileSearch : public QObject
{
    Q_OBJECT

  public:
    explicit InstalledProfileSearch(QObject *parent);
    ~InstalledProfileSearch() override; // waits for a search under way, which ends by itself

    // The profiles, once found; until then null, and the search started.
    const std::vector<InstalledProfile> *profiles();

  signals:
    void found();

  private:
    QThread *thread_ = nullptr;
    std::optional<std::vector<InstalledProfile>> profiles_;
};
