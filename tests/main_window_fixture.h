#pragma once

// Opens and closes the real main window the way the program does: one
// instance, held in form1, shown and active.
#include "main_window.h"

#include <QTest>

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
