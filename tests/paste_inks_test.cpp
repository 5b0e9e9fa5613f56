// From a colour code to inks in the window: the code's menu pastes the inks
// for a code on the clipboard (as printed, or by the screen formula), Ctrl+V
// on the focused code does the first, a colour dropped onto the code too;
// the details then say how far the inks print from the code; the details
// carry the total ink against the condition's limit. All on the real window
// with real key events. The print library, tested on its own, is the oracle
// for which inks.
#include "code_details.h"
#include "code_keys.h"
#include "code_label.h"
#include "colour_tip.h"
#include "main_window_fixture.h"
#include "printed_colour.h"
#include "printed_inks.h"
#include "screen_inks.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

namespace {

enum class Source
{
    Print,
    Formula
};

// The inks the library gives for a code under a condition.
InkMix Expected(Source source, const QColor &code, PrintCondition condition)
{
    const Rgb8 rgb{static_cast<std::uint8_t>(code.red()), static_cast<std::uint8_t>(code.green()),
                   static_cast<std::uint8_t>(code.blue())};
    return source == Source::Print ? FindPrintedInks(condition, rgb).inks : ScreenInksFor(rgb);
}

QString DeltaE(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

class PasteInksTest : public QObject
{
    Q_OBJECT

    QLineEdit *field(int i) const
    {
        return form1->findChild<QLineEdit *>(QString("Edit%1").arg(i + 1));
    }
    CodeLabel *code() const { return form1->findChild<CodeLabel *>("Label5"); }
    ColourTip *tip() const { return form1->codeDetails()->tip(); }
    bool tipShown() const { return tip() && tip()->isVisible(); }

    void enterColour(const QStringList &cmyk)
    {
        for (int i = 0; i < 4; ++i) {
            field(i)->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field(i), cmyk[i]);
        }
    }
    InkMix fields() const
    {
        std::uint8_t values[4] = {};
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            values[i] = static_cast<std::uint8_t>(field(i)->text().toInt(&ok));
            if (!ok)
                return {255, 255, 255, 255};
        }
        return {values[0], values[1], values[2], values[3]};
    }
    static QString Text(InkMix inks)
    {
        return QString("%1 %2 %3 %4").arg(inks.c).arg(inks.m).arg(inks.y).arg(inks.k);
    }

    // The focus key, then the Menu key: the code's menu, opened by keyboard.
    QMenu *menuByKeyboard()
    {
        QTest::keySequence(form1, CodeKeys::FocusCode());
        [&] { QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code())); }();
        QTest::keyClick(code(), Qt::Key_F10, Qt::ShiftModifier);
        QMenu *menu = nullptr;
        [&] { QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))); }();
        return menu;
    }
    static QAction *entry(QMenu *menu, const QString &start)
    {
        for (QAction *action : menu->actions())
            if (QString(action->text()).remove('&').startsWith(start))
                return action;
        return nullptr;
    }

    static void putOnClipboard(const QString &kind, const QString &value)
    {
        auto *data = new QMimeData;
        if (kind == "x-color")
            data->setColorData(QColor(value));
        else
            data->setText(value);
        QApplication::clipboard()->setMimeData(data);
    }

    // Sends what a drag over the code and a drop on it deliver; whether the
    // drop was taken.
    bool dropOnCode(const QMimeData &data,
                    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        const QPoint at(4, code()->height() / 2);
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(code(), &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(code(), &move);
        if (!enter.isAccepted() || !move.isAccepted())
            return false;
        QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(code(), &drop);
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }

    // The details say how far the inks print from the pasted code.
    void expectPastedLine(Source source, const QColor &pasted, PrintCondition condition)
    {
        const InkMix inks = fields();
        const Rgb8 rgb{static_cast<std::uint8_t>(pasted.red()),
                       static_cast<std::uint8_t>(pasted.green()),
                       static_cast<std::uint8_t>(pasted.blue())};
        QString line;
        if (source == Source::Formula) {
            line = QString("pasted %1 by the screen formula\nthese inks print \u0394E00 %2 from it")
                       .arg(pasted.name(),
                            DeltaE(DeltaE2000(ScreenLab(rgb), PrintedLab(condition, inks.c, inks.m,
                                                                         inks.y, inks.k))));
        } else {
            const PrintedInks found = FindPrintedInks(condition, rgb);
            const QString paper = QString::fromUtf8(InfoFor(condition).paper.data(),
                                                    int(InfoFor(condition).paper.size()));
            line = found.printable ? QString("pasted %1: these inks print \u0394E00 %2 from it")
                                         .arg(pasted.name(), DeltaE(found.deltaE))
                                   : QString("pasted %1 does not print on %2\nthese are the "
                                             "nearest inks, \u0394E00 %3 from it")
                                         .arg(pasted.name(), paper, DeltaE(found.deltaE));
        }
        QTRY_VERIFY(tipShown());
        const Rgb8 printed = PrintedColour(condition, inks);
        QVERIFY2(tip()->text().endsWith(
                     QColor(printed.r, printed.g, printed.b).name() + " as printed on " +
                     QString::fromUtf8(InfoFor(condition).menuLabel.data(),
                                       int(InfoFor(condition).menuLabel.size())) +
                     "\n" + line),
                 qPrintable(tip()->text() + "\n-- expected to end with --\n" + line));
        // Screen readers read the same (what they are told is checked
        // through AT-SPI: the offscreen platform has no accessibility bridge).
        QVERIFY(QAccessible::queryAccessibleInterface(code())
                    ->text(QAccessible::Description)
                    .endsWith(QString(line).replace('\n', "; ")));
    }

  private slots:
    void init()
    {
        QApplication::clipboard()->clear();
        QVERIFY(OpenFreshMainWindow());
    }
    void cleanup() { CloseMainWindow(); }

    // By keyboard: the focus key, the Menu key, the entry's letter.
    void theMenuPastesTheInksForACode_data()
    {
        QTest::addColumn<QString>("kind"); // what the clipboard holds
        QTest::addColumn<QString>("value");
        QTest::addColumn<QColor>("pasted");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("condition"); // index into PrintConditions
        QTest::newRow("printed, #RRGGBB")
            << "text"
            << "#C5986C" << QColor("#c5986c") << int(Source::Print) << 0;
        QTest::newRow("printed, rgb() on uncoated paper")
            << "text"
            << "rgb(197, 152, 108)" << QColor("#c5986c") << int(Source::Print) << 1;
        QTest::newRow("printed, a colour")
            << "x-color"
            << "#1e90ff" << QColor("#1e90ff") << int(Source::Print) << 0;
        QTest::newRow("printed, out of gamut")
            << "text"
            << "#00ffff" << QColor("#00ffff") << int(Source::Print) << 0;
        QTest::newRow("formula, #rgb") << "text"
                                       << "#f80" << QColor("#ff8800") << int(Source::Formula) << 0;
        QTest::newRow("formula, rrggbb with blanks")
            << "text"
            << "  808080\n"
            << QColor("#808080") << int(Source::Formula) << 0;
        QTest::newRow("formula, a colour")
            << "x-color"
            << "#1e90ff" << QColor("#1e90ff") << int(Source::Formula) << 2;
    }
    void theMenuPastesTheInksForACode()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QColor, pasted);
        QFETCH(int, source);
        QFETCH(int, condition);
        enterColour({"1", "2", "3", "4"});
        const PrintCondition chosen = PrintConditions[condition].condition;
        form1->codeDetails()->setCondition(chosen);
        putOnClipboard(kind, value);
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        QAction *first = entry(menu, "Paste inks for a colour code");
        QAction *second = entry(menu, "Paste inks by the screen formula");
        QVERIFY(first && second && first->isEnabled() && second->isEnabled());
        QCOMPARE(first->shortcut(), QKeySequence(QKeySequence::Paste)); // shown beside it
        const QAction *chosenEntry = source == int(Source::Print) ? first : second;
        QTest::keyClick(menu, QKeySequence::mnemonic(chosenEntry->text())[0].key());
        const InkMix expected = Expected(Source(source), pasted, chosen);
        QTRY_COMPARE(Text(fields()), Text(expected));
        // The code shows those inks, and has the focus with its details beside it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        expectPastedLine(Source(source), pasted, chosen);
        // Once the inks are changed, the pasted code is no longer spoken of.
        QTest::keyClick(form1, Qt::Key_Tab);
        QTRY_VERIFY(!tipShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QVERIFY(!form1->codeDetails()->detailsText().contains("pasted"));
    }

    // The out-of-gamut row above holds only if the press cannot print cyan.
    void cyanDoesNotPrintOnCoatedPaper()
    {
        QVERIFY(!FindPrintedInks(PrintCondition::CoatedFogra39, Rgb8{0, 255, 255}).printable);
        QVERIFY(FindPrintedInks(PrintCondition::CoatedFogra39, Rgb8{197, 152, 108}).printable);
    }

    void ctrlVOnTheFocusedCodePastesTheInks()
    {
        enterColour({"1", "2", "3", "4"});
        putOnClipboard("text", "#c5986c");
        // In a field Ctrl+V pastes the inks for a code too; one undo there
        // puts back all four.
        QTest::keySequence(field(0), QKeySequence::Paste);
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#c5986c"), DefaultPrintCondition)));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        QTest::keySequence(field(0), QKeySequence::Undo);
        QCOMPARE(Text(fields()), QString("1 2 3 4"));
        QTest::keySequence(form1, CodeKeys::FocusCode());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        QTest::keySequence(code(), QKeySequence::Paste);
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#c5986c"), DefaultPrintCondition)));
        expectPastedLine(Source::Print, QColor("#c5986c"), DefaultPrintCondition);
    }

    void withoutACodeOnTheClipboardNothingIsPasted_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("empty") << QString();
        QTest::newRow("a word") << "tealish"; // "teal" itself is a colour's name
        QTest::newRow("five digits") << "#1e90f";
        QTest::newRow("a code among words") << "use #1e90ff";
        QTest::newRow("rgb() over 255") << "rgb(300, 0, 0)";
    }
    void withoutACodeOnTheClipboardNothingIsPasted()
    {
        QFETCH(QString, clipboard);
        enterColour({"1", "2", "3", "4"});
        if (!clipboard.isEmpty())
            putOnClipboard("text", clipboard);
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        // They say why they cannot act.
        QAction *asPrinted = entry(menu, "Paste inks: the clipboard holds no colour code");
        QAction *byFormula =
            entry(menu, "Paste inks by the screen formula: the clipboard holds no colour code");
        QVERIFY(asPrinted && byFormula);
        QVERIFY(!asPrinted->isEnabled());
        QVERIFY(!byFormula->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::keySequence(code(), QKeySequence::Paste);
        QCOMPARE(Text(fields()), QString("1 2 3 4"));
        QVERIFY(!form1->codeDetails()->detailsText().contains("pasted"));
    }

    void aColourDroppedOnTheCodeGivesItsPrintedInks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::newRow("a colour") << "x-color"
                                  << "#1e90ff";
        QTest::newRow("a code as text") << "text"
                                        << "rgb(30, 144, 255)";
        QTest::newRow("GTK's four 16-bit channels") << "x-color bytes"
                                                    << "#1e90ff";
        QTest::newRow("a colour's name, as Qt on Wayland writes it") << "x-color name"
                                                                     << "#1e90ff";
    }
    void aColourDroppedOnTheCodeGivesItsPrintedInks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        enterColour({"1", "2", "3", "4"});
        QMimeData data;
        const QColor colour(value);
        if (kind == "x-color") {
            data.setColorData(colour);
        } else if (kind == "x-color bytes") {
            const quint16 channels[4] = {quint16(colour.red() * 257), quint16(colour.green() * 257),
                                         quint16(colour.blue() * 257), 0xffff};
            data.setData("application/x-color",
                         QByteArray(reinterpret_cast<const char *>(channels), sizeof channels));
        } else if (kind == "x-color name") {
            data.setData("application/x-color", value.toLatin1());
        } else {
            data.setText(value);
        }
        QVERIFY(dropOnCode(data));
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#1e90ff"), DefaultPrintCondition)));
        expectPastedLine(Source::Print, QColor("#1e90ff"), DefaultPrintCondition);
    }

    // Text that is no code, a drag that could only move, and the code's own
    // colour let go on it are refused; the colour of another Huebox's code
    // is taken.
    void dropsThatGiveNoInksAreRefused()
    {
        enterColour({"20", "40", "60", "10"});
        QMimeData words;
        words.setText("tealish"); // "teal" itself is a colour's name
        QVERIFY(!dropOnCode(words));
        QMimeData moveOnly;
        moveOnly.setText("#1e90ff");
        QVERIFY(!dropOnCode(moveOnly, Qt::MoveAction));

        QMimeData fromTheCode;
        StartDraggingTheCode(this, fromTheCode);
        QTRY_COMPARE(fromTheCode.text(), QString("#b88a5c"));
        QVERIFY(!dropOnCode(fromTheCode));
        QCOMPARE(Text(fields()), QString("20 40 60 10"));

        // The same from another Huebox (another process) is a colour like any.
        QMimeData fromAnotherHuebox;
        for (const QString &format : fromTheCode.formats())
            fromAnotherHuebox.setData(format, format.startsWith("application/x-huebox")
                                                  ? QByteArray("0") // no process of ours
                                                  : fromTheCode.data(format));
        QVERIFY(dropOnCode(fromAnotherHuebox));
        QCOMPARE(Text(fields()),
                 Text(Expected(Source::Print, QColor("#b88a5c"), DefaultPrintCondition)));
    }

    void theDetailsGiveTheTotalInkAndTheLimit_data()
    {
        QTest::addColumn<QStringList>("inks");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("line");
        QTest::newRow("under") << QStringList{"20", "40", "60", "10"} << 0
                               << "total ink 130 % (limit 330 %)";
        QTest::newRow("at the limit")
            << QStringList{"100", "100", "100", "30"} << 0 << "total ink 330 % (limit 330 %)";
        QTest::newRow("over") << QStringList{"100", "100", "100", "31"} << 0
                              << "total ink 331 % (limit 330 %): over the limit";
        QTest::newRow("over on uncoated paper") << QStringList{"100", "100", "100", "30"} << 1
                                                << "total ink 330 % (limit 300 %): over the limit";
        QTest::newRow("all four full") << QStringList{"100", "100", "100", "100"} << 3
                                       << "total ink 400 % (limit 300 %): over the limit";
    }
    void theDetailsGiveTheTotalInkAndTheLimit()
    {
        QFETCH(QStringList, inks);
        QFETCH(int, condition);
        QFETCH(QString, line);
        QCOMPARE(PrintConditions[1].inkLimit, 300); // the table the rows assume
        enterColour(inks);
        form1->codeDetails()->setCondition(PrintConditions[condition].condition);
        QTest::keySequence(form1, CodeKeys::FocusCode());
        QTRY_VERIFY(tipShown());
        const QStringList lines = tip()->text().split('\n');
        QVERIFY2(lines.size() == 4 && lines[2] == line, qPrintable(tip()->text()));
        QVERIFY(QAccessible::queryAccessibleInterface(code())
                    ->text(QAccessible::Description)
                    .contains(line));
    }
};

QTEST_MAIN(PasteInksTest)
#include "paste_inks_test.moc"
