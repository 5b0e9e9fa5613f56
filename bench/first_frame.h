#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Ends the event loop right after `window` has drawn and flushed its first
// frame: the window's first update request is where its widgets paint and the
// backing store reaches the screen.
inline void QuitAfterFirstFrame(QWidget &window)
{
    class FirstFrame : public QObject
    {
      public:
        using QObject::QObject;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::UpdateRequest)
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            return false;
        }
    };
    window.installEventFilter(new FirstFrame(&window));
}
