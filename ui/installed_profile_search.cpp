#include "installed_profile_search.h"

#include <QThread>

#include <utility>

InstalledProfileSearch::InstalledProfileSearch(QObject *parent) : QObject(parent) {}

InstalledProfileSearch::~InstalledProfileSearch()
{
    if (thread_)
        thread_->wait();
}

const std::vector<InstalledProfile> *InstalledProfileSearch::profiles()
{
    if (profiles_)
        return &*profiles_;
    if (!thread_) {
        // The list crosses back to this object's thread in a queued call,
        // which Qt drops if this object has gone by then.
        thread_ = QThread::create([this] {
            std::vector<InstalledProfile> list = FindInstalledProfiles();
            QMetaObject::invokeMethod(
                this,
                [this, list = std::move(list)]() mutable {
                    profiles_ = std::move(list);
                    emit found();
                },
                Qt::QueuedConnection);
        });
        thread_->setParent(this);
        thread_->start();
    }
    return nullptr;
}
