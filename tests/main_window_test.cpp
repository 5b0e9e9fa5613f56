// Drives the real main window with real key and mouse events.
#include "colour_update.h"
#include "main_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

const char *const FieldNames[] = {"Edit1", "Edit2", "Edit3", "Edit4"};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

  private:
    QLineEdit *field(int index) const { return form1->findChild<QLineEdit *>(FieldNames[index]); }
    QLineEdit *field(const char *name) const { return form1->findChild<QLineEdit *>(name); }
    QCheckBox *safeColors() const { return form1->findChild<QCheckBox *>("CheckBox1"); }
    QLabel *label(const char *name) const { return form1->findChild<QLabel *>(name); }
    QString code() const { return label("Label5")->text(); }
    QScrollArea *scrollArea() const { return form1->findChild<QScrollArea *>(); }

    // Key events carrying each character's text, non-Latin-1 ones included.
    static void typeText(QWidget *widget, const QString &text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    void typeInto(QLineEdit *edit, const QString &keys)
    {
        edit->setFocus(Qt::OtherFocusReason);
        typeText(edit, keys);
    }

  private slots:
    void init() { QVERIFY(OpenFreshMainWindow()); }

    void cleanup() { CloseMainWindow(); }

    void startsEmptyWithThePlaceholder()
    {
        QCOMPARE(form1->windowTitle(), QString("Huebox"));
        for (int i = 0; i < 4; ++i)
            QVERIFY(field(i)->text().isEmpty());
        QVERIFY(!safeColors()->isChecked());
        QCOMPARE(code(), QString::fromLatin1(kPlaceholderCode.data(), kPlaceholderCode.size()));
        QCOMPARE(QApplication::focusWidget(), field("Edit1"));
    }

    void keystrokesShowTheCodeOnceAllFourFieldsAreUsable()
    {
        QTest::keyClick(field("Edit1"), Qt::Key_0);
        QCOMPARE(code(), QString("#------"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(code(), QString("#------"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(field("Edit4")->text(), QString("7"));
        QCOMPARE(code(), QString("#ededed"));

        QTest::mouseClick(safeColors(), Qt::LeftButton);
        QCOMPARE(code(), QString("#ffffff"));
        QTest::mouseClick(safeColors(), Qt::LeftButton);
        QCOMPARE(code(), QString("#ededed"));

        // The click focused the check box; Space toggles it too.
        QCOMPARE(QApplication::focusWidget(), safeColors());
        QTest::keyClick(safeColors(), Qt::Key_Space);
        QCOMPARE(code(), QString("#ffffff"));
    }

    void everyUnusableFieldShowsThePlaceholder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("C empty") << 0 << "";
        QTest::newRow("M over a hundred") << 1 << "101";
        QTest::newRow("Y negative") << 2 << "-1";
        QTest::newRow("K trailing blank") << 3 << "7 ";
        QTest::newRow("C letters") << 0 << "abc";
        QTest::newRow("M fullwidth digit") << 1 << QString::fromUtf8("\uff15");
    }

    void everyUnusableFieldShowsThePlaceholder()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        for (int i = 0; i < 4; ++i)
            typeInto(field(i), "20");
        QCOMPARE(code(), QString("#a3a3a3"));
        field(index)->selectAll();
        QTest::keyClick(field(index), Qt::Key_Delete);
        typeText(field(index), text);
        QCOMPARE(code(), QString("#------"));
        QTest::mouseClick(safeColors(), Qt::LeftButton);
        QCOMPARE(code(), QString("#------"));
    }

    void deletingTheLastDigitRestoresThePlaceholder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s backspace", FieldNames[i]) << i << int(Qt::Key_Backspace);
            QTest::addRow("%s delete", FieldNames[i]) << i << int(Qt::Key_Delete);
            QTest::addRow("%s cut", FieldNames[i]) << i << int(Qt::Key_X);
        }
    }

    void deletingTheLastDigitRestoresThePlaceholder()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        const char *const texts[] = {"0", "0", "0", "7"};
        for (int i = 0; i < 4; ++i)
            typeInto(field(i), texts[i]);
        QCOMPARE(code(), QString("#ededed"));

        QLineEdit *edit = field(index);
        edit->setFocus(Qt::OtherFocusReason);
        if (key == Qt::Key_Backspace) {
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (key == Qt::Key_Delete) {
            QTest::keyClick(edit, Qt::Key_Home);
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        }
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(code(), QString("#------"));

        // Undo is a change of text like any other.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(code(), QString("#ededed"));
    }

    void aFourthCharacterIsRefused_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("typed") << ""
                               << "1234"
                               << ""
                               << "123";
        QTest::newRow("typed onto three") << "100"
                                          << "5"
                                          << ""
                                          << "100";
        QTest::newRow("pasted") << ""
                                << ""
                                << "12345"
                                << "123";
        QTest::newRow("pasted onto two") << "10"
                                         << ""
                                         << "05"
                                         << "100";
        QTest::newRow("pasted onto three") << "100"
                                           << ""
                                           << "9"
                                           << "100";
    }

    void aFourthCharacterIsRefused()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QLineEdit *edit = field("Edit1");
        typeInto(edit, before);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, typed);
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(edit->text(), after);
    }

    // Undo, undo, redo once left the cursor past the end of the text, and the
    // next paste padded the field with a blank to four characters.
    void aPasteAfterRedoStaysWithinThreeCharacters()
    {
        QLineEdit *edit = field("Edit1");
        typeInto(edit, "17");
        QApplication::clipboard()->setText("6607.");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(edit->text(), QString("17"));
        QApplication::clipboard()->setText("-0");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString("17-"));
    }

    void aRedoAfterLeavingTheFieldStaysWithinThreeCharacters()
    {
        QLineEdit *edit = field("Edit4");
        typeInto(edit, "098");
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QApplication::clipboard()->setText("3");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Space);
        QVERIFY2(edit->text().size() <= 3, qPrintable(edit->text()));
    }

    void theFieldMenuUndoesAndRedoesToo()
    {
        QLineEdit *edit = field("Edit1");
        typeInto(edit, "42");
        const auto trigger = [edit](const QString &entry) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    edit->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(edit, &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions())
                if (action->text().startsWith(entry))
                    chosen = action;
            QVERIFY(chosen && chosen->isEnabled());
            chosen->trigger();
            menu->close();
        };
        trigger("&Undo");
        QCOMPARE(edit->text(), QString("4"));
        trigger("&Redo");
        QCOMPARE(edit->text(), QString("42"));
    }

    void tabRunsThroughTheFieldsAndTheCheckBox()
    {
        const QList<QWidget *> chain = {field("Edit1"), field("Edit2"), field("Edit3"),
                                        field("Edit4"), safeColors()};
        QCOMPARE(QApplication::focusWidget(), chain[0]);
        for (int step = 1; step <= chain.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), chain[step % chain.size()]);
        }
        for (int step = chain.size() - 1; step >= 0; --step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), chain[step]);
        }
    }

    void keyboardFocusSelectsTheWholeField()
    {
        typeInto(field("Edit2"), "42");
        field("Edit1")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field("Edit1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field("Edit2"));
        QCOMPARE(field("Edit2")->selectedText(), QString("42"));
        QTest::keyClick(field("Edit2"), Qt::Key_7);
        QCOMPARE(field("Edit2")->text(), QString("7"));
    }

    void controlsStandWhereTheFormPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1 C") << "Label1" << QRect(8, 0, 0, 0);
        QTest::newRow("Label2 M") << "Label2" << QRect(56, 0, 0, 0);
        QTest::newRow("Label3 K") << "Label3" << QRect(152, 0, 0, 0);
        QTest::newRow("Label4 Y") << "Label4" << QRect(104, 0, 0, 0);
        QTest::newRow("Label5 code") << "Label5" << QRect(8, 40, 0, 0);
        QTest::newRow("Edit1") << "Edit1" << QRect(8, 16, 33, 21);
        QTest::newRow("Edit2") << "Edit2" << QRect(56, 16, 33, 21);
        QTest::newRow("Edit3") << "Edit3" << QRect(104, 16, 33, 21);
        QTest::newRow("Edit4") << "Edit4" << QRect(152, 16, 33, 21);
        QTest::newRow("CheckBox1") << "CheckBox1" << QRect(104, 48, 97, 17);
    }

    // Labels keep their left edge and size themselves to their text (a zero
    // size in the table stands for that).
    void controlsStandWhereTheFormPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto *control = form1->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->pos(), geometry.topLeft());
        const QSize expected = geometry.isEmpty() ? control->sizeHint() : geometry.size();
        QCOMPARE(control->size(), expected);
    }

    void labelsReadAsTheFormSays()
    {
        QCOMPARE(label("Label1")->text(), QString("C"));
        QCOMPARE(label("Label2")->text(), QString("M"));
        QCOMPARE(label("Label3")->text(), QString("K"));
        QCOMPARE(label("Label4")->text(), QString("Y"));
        QCOMPARE(safeColors()->text(), QString("safe colors"));
        QCOMPARE(QFontInfo(form1->font()).pixelSize(), 11);
        QCOMPARE(QFontInfo(label("Label5")->font()).pixelSize(), 21);
        QCOMPARE(label("Label5")->font().family(), QString("Arial"));
    }

    void theCodeLabelGrowsToTheRightWithItsText()
    {
        QLabel *result = label("Label5");
        const int placeholderWidth = result->width();
        const char *const texts[] = {"0", "0", "0", "0"};
        for (int i = 0; i < 4; ++i)
            typeInto(field(i), texts[i]);
        QCOMPARE(code(), QString("#ffffff"));
        QCOMPARE(result->pos(), QPoint(8, 40));
        QCOMPARE(result->size(), result->sizeHint());
        QVERIFY(result->width() != placeholderWidth);
    }

    void aScrollBarWithNinePixelsOfTravelStandsBelowTheClientArea()
    {
        QScrollArea *area = scrollArea();
        QScrollBar *bar = area->horizontalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 9);
        QCOMPARE(area->viewport()->size(), QSize(192, 68));
        QCOMPARE(form1->size(), QSize(192, 68 + bar->height()));
        QCOMPARE(bar->mapTo(form1, QPoint(0, 0)).y(), 68);

        QList<QWidget *> controls = area->widget()->findChildren<QWidget *>();
        QVERIFY(controls.size() == 10);
        QList<QPoint> before;
        for (QWidget *control : controls)
            before << control->mapTo(form1, QPoint(0, 0));
        bar->setValue(bar->maximum());
        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->mapTo(form1, QPoint(0, 0)), before[i] - QPoint(9, 0));
    }

    void theWindowCannotBeResizedOrMaximised()
    {
        QCOMPARE(form1->minimumSize(), form1->maximumSize());
        const Qt::WindowFlags flags = form1->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
