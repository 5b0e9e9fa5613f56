// One keystroke into the real window, until the code label shows the new code.
#include "main_window.h"
#include "reference_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Alternates Backspace and "7" in the K field of 0, 0, 0, 7: every keystroke
// flips the code between #ededed and #------, and the label is repainted.
void KeystrokeToShownCode(benchmark::State &state)
{
    Tform1 window;
    form1 = &window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    const char *const names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
    const char *const texts[] = {"0", "0", "0", "7"};
    for (int i = 0; i < 4; ++i)
        window.findChild<QLineEdit *>(names[i])->setText(texts[i]);
    QLineEdit *black = window.findChild<QLineEdit *>("Edit4");
    const QLabel *code = window.findChild<QLabel *>("Label5");
    black->setFocus();
    black->end(false);
    QCoreApplication::processEvents();

    bool removeDigit = true;
    for (auto _ : state) {
        QTest::keyClick(black, removeDigit ? Qt::Key_Backspace : Qt::Key_7);
        QCoreApplication::processEvents(); // the repaint that shows it
        removeDigit = !removeDigit;
    }
    const QString expected = removeDigit ? "#ededed" : "#------";
    if (code->text() != expected)
        state.SkipWithError("the code label does not show what was typed");
    form1 = nullptr;
}

// The same keystrokes into the reference window, whose K field only puts a
// fixed text into its label: what Qt itself costs, without Huebox's code.
void KeystrokeToShownTextInReference(benchmark::State &state)
{
    ReferenceWindow reference;
    reference.window.show();
    if (!QTest::qWaitForWindowExposed(&reference.window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    QLineEdit *black = reference.fields[3];
    QLabel *code = reference.code;
    QObject::connect(black, &QLineEdit::textChanged, code, [code](const QString &text) {
        code->setText(text.isEmpty() ? "#------" : "#ededed");
        code->adjustSize();
    });
    black->setText("7");
    black->setFocus();
    QCoreApplication::processEvents();

    bool removeDigit = true;
    for (auto _ : state) {
        QTest::keyClick(black, removeDigit ? Qt::Key_Backspace : Qt::Key_7);
        QCoreApplication::processEvents();
        removeDigit = !removeDigit;
    }
}

} // namespace

BENCHMARK(KeystrokeToShownTextInReference)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(KeystrokeToShownCode)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
