#pragma once

// Opens and closes the real main window the way the program does: one
// instance, held in form1, shown and active.
#include "code_accessible.h"
#include "main_window.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>

// Replaces any open main window with a fresh one; false if it never became active.
[[nodiscard]] inline bool OpenFreshMainWindow()
{
    delete form1;
    form1 = new Tform1;
    form1->show();
    return QTest::qWaitForWindowActive(form1);
}

inline void CloseMainWindow()
{
    delete form1;
    form1 = nullptr;
}

// Presses the code and moves past the drag distance, as a user starts to drag
// it out; what the drag carries is copied into `carried` from inside the
// drag's own event loop (wait for it with QTRY_*).
inline void StartDraggingTheCode(QObject *context, QMimeData &carried)
{
    QLabel *code = form1->findChild<QLabel *>("Label5");
    QTimer::singleShot(0, context, [&carried, code] {
        if (auto *drag = code->findChild<QDrag *>())
            for (const QString &format : drag->mimeData()->formats())
                carried.setData(format, drag->mimeData()->data(format));
    });
    const QPoint start(4, code->height() / 2);
    QTest::mousePress(code, Qt::LeftButton, {}, start);
    QTest::mouseMove(code, start + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseRelease(code, Qt::LeftButton, {}, start);
}

// What the window tells screen readers while one lives, in order.
class HeardAnnouncements
{
  public:
    HeardAnnouncements() : listener_(&Hear) { Heard().clear(); }

    static QStringList &Heard()
    {
        static QStringList heard;
        return heard;
    }

  private:
    static void Hear(const QString &message) { Heard() << message; }
    ScopedAnnouncementListener listener_;
};
