#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>

// Sees every event of the application while started, before its receiver
// does; `watch` returns true to stop one. For what must hold window-wide
// only for a while (an open tooltip), so that nothing watches when nothing
// is open. Stopping is safe from within `watch`.
class ApplicationEventWatch : public QObject
{
  public:
    using Watch = std::function<bool(QObject *watched, QEvent *event)>;

    ApplicationEventWatch(Watch watch, QObject *parent) : QObject(parent), watch_(std::move(watch))
    {
    }

    void start() { QCoreApplication::instance()->installEventFilter(this); }
    void stop() { QCoreApplication::instance()->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return watch_(watched, event); }

  private:
    Watch watch_;
};
