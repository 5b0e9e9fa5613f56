// Pasting the inks for a colour code into the real window (offscreen): the
// first paste in a fresh process, which loads the print profile and its
// tables, and later ones; from the call to the details painted beside the
// code. Also the first paste by the screen formula, in a process of its own
// (`paste_bench formula`), which needs no profile but still builds the
// details' printed colour.
#include "code_details.h"
#include "colour_tip.h"
#include "main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

double PasteMicroseconds(Tform1 &window, const QString &code, InkSource source)
{
    QApplication::clipboard()->setText(code);
    QElapsedTimer timer;
    timer.start();
    if (!window.codeDetails()->pasteInks(source))
        return -1;
    window.codeDetails()->tip()->repaint();
    const double elapsed = timer.nsecsElapsed() / 1000.0;
    window.codeDetails()->hideDetails();
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool formula = argc > 1 && std::strcmp(argv[1], "formula") == 0;
    const auto source = formula ? InkSource::ScreenFormula : InkSource::Print;
    Tform1 window;
    form1 = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCoreApplication::processEvents();

    const double first = PasteMicroseconds(window, "#1e90ff", source);
    std::vector<double> later;
    // Codes all over the cube, printable and not.
    for (int i = 0; i < 101; ++i) {
        const unsigned value = (i * 2654435761u) & 0xffffff;
        later.push_back(
            PasteMicroseconds(window, QString("#%1").arg(value, 6, 16, QLatin1Char('0')), source));
    }
    std::sort(later.begin(), later.end());
    const char *what = formula ? "by the screen formula" : "as printed";
    std::printf("first paste %-22s %8.0f us\n", what, first);
    std::printf("later pastes, median       %8.0f us\n", later[later.size() / 2]);
    std::printf("later pastes, slowest      %8.0f us\n", later.back());
    return 0;
}
