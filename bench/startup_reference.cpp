// The reference window's start-up, from exec to its first frame, then out.
#include "first_frame.h"
#include "reference_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    ReferenceWindow reference;
    reference.window.show();
    QuitAfterFirstFrame(reference.window);
    return QApplication::exec();
}
