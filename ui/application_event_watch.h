#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>

// Sees every event of the application while it lives, before its receiver
// does; `watch` returns true to stop one. For what must hold window-wide
// only for a while (an open tooltip, a running drag), so that nothing
// watches when nothing is open.
class ApplicationEventWatch : public QObject
{
  public:
    using Watch = std::function<bool(QObject *watched, QEvent *event)>;

    explicit ApplicationEventWatch(Watch watch) : watch_(std::move(watch))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ApplicationEventWatch() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return watch_(watched, event); }

  private:
    Watch watch_;
};
