// The code's tooltip on the real window (offscreen): the first one, which
// loads the print profile and builds its transforms, and later ones, which
// reuse them; and the process's resident memory before and after the first.
#include "code_details.h"
#include "colour_tip.h"
#include "main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// From the pointer's rest to the tooltip painted.
double ShowTipMicroseconds(Tform1 &window)
{
    QWidget *code = window.findChild<QWidget *>("Label5");
    QElapsedTimer timer;
    timer.start();
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), code->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(code, &event);
    ColourTip *tip = window.codeDetails()->tip();
    tip->repaint();
    const double elapsed = timer.nsecsElapsed() / 1000.0;
    tip->hide();
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    Tform1 window;
    form1 = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const char *const texts[] = {"20", "40", "60", "10"};
    for (int i = 0; i < 4; ++i)
        window.findChild<QLineEdit *>(QString("Edit%1").arg(i + 1))->setText(texts[i]);
    QCoreApplication::processEvents();

    const long before = ResidentKiB();
    const double first = ShowTipMicroseconds(window);
    const long after = ResidentKiB();
    std::vector<double> later;
    for (int i = 0; i < 101; ++i)
        later.push_back(ShowTipMicroseconds(window));
    std::sort(later.begin(), later.end());
    std::printf("first tooltip           %8.0f us\n", first);
    std::printf("later tooltip, median   %8.0f us\n", later[later.size() / 2]);
    std::printf("resident memory before  %8ld KiB\n", before);
    std::printf("resident memory after   %8ld KiB (+%ld)\n", after, after - before);
    return 0;
}
