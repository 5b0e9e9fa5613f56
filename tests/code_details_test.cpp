// What the colour code offers on demand, on the real window: the tooltip
// with its swatches, where it opens, how it stays and closes; the context
// menu; dragging the colour out; a failing print library; and that none of
// it costs anything until asked for.
#include "code_details.h"
#include "code_keys.h"
#include "code_label.h"
#include "colour_details_testing.h"
#include "colour_spaces.h"
#include "colour_tip.h"
#include "contrast.h"
#include "described_profile.h"
#include "details_tip.h"
#include "main_window_fixture.h"
#include "printed_colour.h"
#include "run_program.h"
#include "tip_placement.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMoveEvent>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <lcms2.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The line the details add after a printed colour beyond sRGB.
QString ClippedLine(const PrintSource &condition, InkMix inks)
{
    const LabColour lab = PrintedLab(condition, inks.c, inks.m, inks.y, inks.k);
    return WithinGamut(SrgbFromLab(lab)) ? QString() : QString("\noutside sRGB, shown clipped");
}

QString Code(Rgb8 c)
{
    return QColor(c.r, c.g, c.b).name();
}

// The nearest of the six web-safe levels, by plain search.
int SafeOracle(int channel)
{
    int nearest = 0;
    for (int level = 0; level <= 255; level += 51)
        if (std::abs(channel - level) < std::abs(channel - nearest))
            nearest = level;
    return nearest;
}

QString WithoutMnemonic(QString text)
{
    return text.remove(QRegularExpression("&(?=[^&])"));
}

// The three renderings as the menu, the details and huebox-convert name
// them, with the intent and flag LittleCMS is given for each.
struct RenderingCase
{
    const char *key;   // --render=
    const char *entry; // in the menu's "Rendering"
    const char *said;  // after the condition in the details
    Rendering rendering;
    cmsUInt32Number intent;
    cmsUInt32Number flags;
};
const RenderingCase kRenderings[] = {
    {"relative", "Relative colorimetric (the paper as white)", "", Rendering::Relative,
     INTENT_RELATIVE_COLORIMETRIC, 0},
    {"bpc", "Relative colorimetric with black point compensation", " with black point compensation",
     Rendering::BlackPointCompensation, INTENT_RELATIVE_COLORIMETRIC,
     cmsFLAGS_BLACKPOINTCOMPENSATION},
    {"paper", "Paper simulated (absolute colorimetric)", " with the paper simulated",
     Rendering::Paper, INTENT_ABSOLUTE_COLORIMETRIC, 0},
};

// huebox-convert's answer for one line of input, as a user runs it.
QString Convert(const std::vector<std::string> &arguments, const std::string &line)
{
    ProgramInput input;
    input.text = line + "\n";
    const ProgramRun run = RunProgram(HUEBOX_CONVERT, arguments, input);
    const std::vector<std::string> lines = Lines(run.out);
    return run.exitCode == 0 && lines.size() == 1
               ? QString::fromStdString(lines.front())
               : "(failed: " + QString::fromStdString(run.err) + ")";
}

// The colour of inks through the condition's profile to sRGB, by a
// transform LittleCMS makes here with the rendering's intent and flag.
QColor LittleCmsPrinted(const QString &profileFile, const RenderingCase &rendering, InkMix inks)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(profileFile.toUtf8().constData(), "r");
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform =
        profile ? cmsCreateTransform(profile, TYPE_CMYK_DBL, srgb, TYPE_RGB_DBL, rendering.intent,
                                     rendering.flags | cmsFLAGS_NOCACHE)
                : nullptr;
    double cmyk[4] = {double(inks.c), double(inks.m), double(inks.y), double(inks.k)};
    double rgb[3] = {-1, -1, -1};
    if (transform) {
        cmsDoTransform(transform, cmyk, rgb, 1);
        cmsDeleteTransform(transform);
    }
    cmsCloseProfile(srgb);
    if (profile)
        cmsCloseProfile(profile);
    const auto level = [](double channel) {
        return int(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
    };
    return rgb[0] < 0 ? QColor() : QColor(level(rgb[0]), level(rgb[1]), level(rgb[2]));
}

// At most one level apart in each channel (LittleCMS in double precision
// against the program's float transform).
bool WithinALevel(const QColor &a, const QColor &b)
{
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= 1 &&
           std::abs(a.green() - b.green()) <= 1 && std::abs(a.blue() - b.blue()) <= 1;
}

// FOGRA29's profile saved by LittleCMS under another description, as ICC
// v2 (whose description LittleCMS writes in Latin-1: "couch\xe9") or v4.
bool WriteDescribed(const QString &path, const wchar_t *description, double version)
{
    return SaveDescribedProfile(HUEBOX_PROFILES "/fogra29.icc",
                                QFile::encodeName(path).toStdString(), description, version);
}

// HOME and XDG_DATA_HOME in `home` while it lives (a window opened meanwhile
// looks for profiles there); then the window closed and both put back.
class HomeForTheWindow
{
  public:
    explicit HomeForTheWindow(const QString &home)
    {
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
    }
    ~HomeForTheWindow()
    {
        CloseMainWindow();
        qputenv("HOME", before_[0]);
        qputenv("XDG_DATA_HOME", before_[1]);
    }
    HomeForTheWindow(const HomeForTheWindow &) = delete;
    HomeForTheWindow &operator=(const HomeForTheWindow &) = delete;

  private:
    const QByteArray before_[2] = {qgetenv("HOME"), qgetenv("XDG_DATA_HOME")};
};

// The application's own style but for the pointer's rest before a tooltip:
// Qt's 700 ms, which every hover here would wait out, made short.
class QuickToolTipStyle : public QProxyStyle
{
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return 10;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

class CodeDetailsTest : public QObject
{
    Q_OBJECT

    QLineEdit *field(int i) const
    {
        return form1->findChild<QLineEdit *>(QString("Edit%1").arg(i + 1));
    }
    CodeLabel *code() const { return form1->findChild<CodeLabel *>("Label5"); }
    ColourTip *tip() const { return form1->codeDetails()->tip(); }

    void type(int i, const QString &text)
    {
        field(i)->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field(i), text);
    }
    void enterColour(const QStringList &cmyk)
    {
        for (int i = 0; i < 4; ++i)
            type(i, cmyk[i]);
    }

    // What the window system sends when the pointer rests on the code.
    void hover()
    {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), code()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(code(), &event);
        QVERIFY(tip());
        QTRY_VERIFY(tip()->isVisible());
    }

    // The pointer moves onto the code and rests there until Qt's tooltip
    // timer asks for the tip.
    // (Coming from a field: Qt ignores a move to where the pointer already is.)
    [[nodiscard]] bool restOnCode(QPoint at)
    {
        QTest::mouseMove(field(0), field(0)->rect().center());
        QTest::mouseMove(code(), at);
        [&] { QTRY_VERIFY(tip() && tip()->isVisible()); }();
        return !QTest::currentTestFailed();
    }

    // The pointer crosses from one top-level window into another (or off
    // them all): the window system tells the window it leaves, then the
    // other one sees the pointer move in.
    void crossInto(QWidget *entered, QWidget *left)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(left->windowHandle(), &leave);
        if (entered) {
            QTest::mouseMove(entered, entered->rect().center());
            QTRY_VERIFY(entered->underMouse());
        }
    }

    // Every pixel of a swatch, as the tooltip shows it, is its colour.
    static void expectSolidSwatch(Swatch *swatch, const QString &colour)
    {
        QVERIFY(swatch->isVisible());
        QVERIFY(swatch->width() >= 24 && swatch->height() >= 24);
        const QImage shown = swatch->window()->grab().toImage().copy(
            QRect(swatch->mapTo(swatch->window(), QPoint(0, 0)), swatch->size()));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixelColor(x, y).name(), colour);
    }

    QMenu *openMenu()
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                code()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(code(), &event);
        QMenu *menu = nullptr;
        [&] { QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))); }();
        return menu;
    }
    static QAction *entry(QMenu *menu, const QString &text)
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text || WithoutMnemonic(action->text()) == WithoutMnemonic(text))
                return action;
            if (action->menu())
                if (QAction *inner = entry(action->menu(), text))
                    return inner;
        }
        return nullptr;
    }
    // Every entry of `menu` and its submenus has a letter of its own there.
    static void checkOwnMnemonics(QMenu *menu)
    {
        QSet<QString> letters;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString letter = QKeySequence::mnemonic(action->text()).toString();
            QVERIFY2(!letter.isEmpty(), qPrintable(action->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(action->text()));
            letters << letter;
            if (action->menu())
                checkOwnMnemonics(action->menu());
        }
    }
    // The menu, once the installed profiles it looks for have been found
    // and shown in it.
    QMenu *openMenuWithProfiles()
    {
        QMenu *menu = openMenu();
        if (menu)
            [&] { QTRY_VERIFY(!entry(menu, "Looking for installed profiles\u2026")); }();
        return menu;
    }
    void choose(const QString &text)
    {
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QAction *action = entry(menu, text);
        QVERIFY2(action, qPrintable(text));
        QVERIFY(action->isEnabled());
        action->trigger();
        menu->close();
    }

    // Acts on the next modal window of type T as a user would, once it
    // shows (a dialog runs its own event loop until it closes).
    template <typename T> void whenShown(std::function<void(T *)> act)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [timer, act] {
            if (auto *shown = qobject_cast<T *>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                act(shown);
            }
        });
        timer->start();
    }
    void typeIntoFileDialog(const QString &path)
    {
        whenShown<QFileDialog>([path](QFileDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
            if (!name) { // not Qt's own dialog: nothing to type into
                dialog->reject();
                return;
            }
            // Set whole, as pasted: typed, its completer would take the Return.
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }

    // The Menu key on the focused code.
    QMenu *menuByKeyboard()
    {
        QTest::keySequence(form1, CodeKeys::FocusCode());
        [&] { QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code())); }();
        QTest::keyClick(code(), Qt::Key_Menu);
        QMenu *menu = nullptr;
        [&] { QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))); }();
        return menu;
    }
    // Opens the menu by keyboard and goes through it by the entries'
    // letters, as a keyboard user does: a submenu, then an entry of it.
    void chooseByKeyboard(const QStringList &texts)
    {
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        for (const QString &text : texts) {
            QAction *action = nullptr;
            for (QAction *candidate : menu->actions())
                if (WithoutMnemonic(candidate->text()) == text)
                    action = candidate;
            QVERIFY2(action, qPrintable(text));
            const QKeySequence letter = QKeySequence::mnemonic(action->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(action->text()));
            QTest::keyClick(menu, letter[0].key());
            if (action->menu()) {
                QTRY_COMPARE(QApplication::activePopupWidget(),
                             static_cast<QWidget *>(action->menu()));
                menu = action->menu();
            }
        }
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    void chooseRendering(const RenderingCase &rendering)
    {
        chooseByKeyboard({"Rendering", rendering.entry});
    }
    // The printed code as the menu copies it, chosen by keyboard.
    QString copiedPrintedCode()
    {
        QApplication::clipboard()->clear();
        chooseByKeyboard({"Copy the printed code"});
        return QApplication::clipboard()->text();
    }
    void setInks(InkMix inks)
    {
        const int values[4] = {inks.c, inks.m, inks.y, inks.k};
        for (int i = 0; i < 4; ++i) {
            field(i)->setFocus(Qt::OtherFocusReason);
            field(i)->selectAll();
            QTest::keyClicks(field(i), QString::number(values[i]));
        }
    }
    static Rgb8 ToRgb8(const QColor &colour)
    {
        return {std::uint8_t(colour.red()), std::uint8_t(colour.green()),
                std::uint8_t(colour.blue())};
    }
    static double Contrast(const QColor &first, const QColor &second)
    {
        return ContrastRatio(ToRgb8(first), ToRgb8(second));
    }

  private slots:
    void initTestCase()
    {
        QApplication::setStyle(new QuickToolTipStyle(QApplication::style()->name()));
    }

    void init()
    {
        QApplication::clipboard()->clear();
        QVERIFY(OpenFreshMainWindow());
    }
    void cleanup() { CloseMainWindow(); }

    // First, while nothing in this process has asked for a printed colour.
    void typingLoadsNoPrintProfile()
    {
        enterColour({"20", "40", "60", "10"});
        QTest::keyClick(field(3), Qt::Key_Backspace);
        QTest::mouseClick(form1->findChild<QWidget *>("CheckBox1"), Qt::LeftButton);
        QVERIFY(!AnyPrintProfileLoaded());
        QVERIFY(!tip());
        hover();
        QVERIFY(AnyPrintProfileLoaded());
    }

    void tooltipShowsTheScreenAndThePrintedColour()
    {
        enterColour({"20", "40", "60", "10"});
        hover();
        const QString printed =
            Code(PrintedColour(PrintCondition::CoatedFogra39, {20, 40, 60, 10}));
        expectSolidSwatch(tip()->screenSwatch(), "#b88a5c");
        expectSolidSwatch(tip()->printedSwatch(), printed);
        QCOMPARE(tip()->text(), "#b88a5c on screen, rgb(184, 138, 92)\n"
                                "contrast 3.07:1 with white, 6.82:1 with black\n"
                                "total ink 130 % (limit 330 %)\n" +
                                    printed + " as printed on coated paper (FOGRA39)");
        // The window itself is as it was.
        QCOMPARE(code()->text(), QString("#b88a5c"));
    }

    void tooltipFollowsTheCodeWhileOpen()
    {
        enterColour({"20", "40", "60", "10"});
        hover();
        QTest::keyClick(field(3), Qt::Key_Backspace); // K is now "1"
        QCOMPARE(tip()->screenSwatch()->colour().name(), code()->text());
        expectSolidSwatch(tip()->printedSwatch(),
                          Code(PrintedColour(PrintCondition::CoatedFogra39, {20, 40, 60, 1})));
        QTest::keyClick(field(3), Qt::Key_Backspace); // K is empty
        QVERIFY(!tip()->screenSwatch()->isVisible());
        QCOMPARE(tip()->text(), QString("No colour yet: K is empty."));
        type(3, "100"); // every ink mix under full black shows #000000 ...
        const QString first = tip()->printedSwatch()->colour().name();
        QTest::keyClick(field(0), Qt::Key_Backspace); // ... but prints differently
        QCOMPARE(code()->text(), QString("#000000"));
        QVERIFY(tip()->printedSwatch()->colour().name() != first);
        // "safe colors" snaps the code; the printed colour stays as printed.
        QTest::mouseClick(form1->findChild<QWidget *>("CheckBox1"), Qt::LeftButton);
        const QColor screen = tip()->screenSwatch()->colour();
        for (int channel : {screen.red(), screen.green(), screen.blue()})
            QCOMPARE(channel % 51, 0);
        QCOMPARE(tip()->printedSwatch()->colour().name(),
                 Code(PrintedColour(PrintCondition::CoatedFogra39, {2, 40, 60, 100})));
    }

    void tooltipSaysWhatIsMissing_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("text");
        // Nothing typed yet: also the two ways in.
        QTest::newRow("fresh") << QStringList{"", "", "", ""}
                               << "No colour yet: C, M, Y and K are empty.\nType the inks, or "
                                  "paste a colour code with Ctrl+V for its inks.";
        QTest::newRow("one typed")
            << QStringList{"0", "", "", ""} << "No colour yet: M, Y and K are empty.";
        QTest::newRow("unusable") << QStringList{"0", "1e2", "0", "101"}
                                  << "No colour yet: M and K are not whole numbers from 0 to 100.";
        QTest::newRow("both")
            << QStringList{"-1", "", "0", "0"}
            << "No colour yet: M is empty; C is not a whole number from 0 to 100.";
    }
    void tooltipSaysWhatIsMissing()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, text);
        for (int i = 0; i < 4; ++i)
            if (!fields[i].isEmpty())
                type(i, fields[i]);
        hover();
        QCOMPARE(tip()->text(), text);
        QVERIFY(!tip()->screenSwatch()->isVisible());
        QVERIFY(!tip()->printedSwatch()->isVisible());
    }

    // The pointer rests on the code, crosses onto the tip and rests there;
    // the tip stays until the pointer has left both.
    void theTipStaysWhileThePointerIsOnTheCodeOrOnIt()
    {
        enterColour({"0", "0", "0", "7"});
        QVERIFY(restOnCode(QPoint(4, 4)));
        const QRect tipArea = tip()->geometry();
        // On its way it crosses the window below the code.
        QTest::mouseMove(form1, form1->rect().bottomLeft() + QPoint(10, 0));
        crossInto(tip(), form1);
        QTest::qWait(DetailsTip::kGraceMilliseconds * 2); // well past the grace
        QVERIFY(tip()->isVisible());
        QCOMPARE(tip()->geometry(), tipArea); // it did not move away
        // Back onto the code and away to a field: it closes.
        crossInto(form1, tip());
        QTest::mouseMove(code(), QPoint(4, 4));
        QTest::mouseMove(field(0), field(0)->rect().center());
        QTRY_VERIFY(!tip()->isVisible());
        // On its way it may rest between the code and the tip.
        QVERIFY(restOnCode(QPoint(4, 4)));
        const QRect codeArea(code()->mapToGlobal(QPoint(0, 0)), code()->size());
        const QPoint between((codeArea.left() + codeArea.right()) / 2,
                             tip()->y() > codeArea.bottom() ? codeArea.bottom() + 2
                                                            : codeArea.top() - 2);
        QTest::mouseMove(form1, form1->mapFromGlobal(between));
        QVERIFY(!code()->underMouse());
        QTest::qWait(DetailsTip::kGraceMilliseconds * 2);
        QVERIFY(tip()->isVisible());
        QTest::mouseMove(field(0), field(0)->rect().center());
        QTRY_VERIFY(!tip()->isVisible());
        // Straight from the tip out of both: it closes too.
        QVERIFY(restOnCode(QPoint(4, 4)));
        crossInto(tip(), form1);
        QTest::mouseMove(tip(), QPoint(1, 1));
        crossInto(nullptr, tip());
        QTRY_VERIFY(!tip()->isVisible());
    }

    void escapeClosesTheTipWherever_data()
    {
        QTest::addColumn<bool>("pointerOnTip");
        QTest::newRow("pointer on the code") << false;
        QTest::newRow("pointer on the tip") << true;
    }
    void escapeClosesTheTipWherever()
    {
        QFETCH(bool, pointerOnTip);
        enterColour({"20", "40", "60", "10"}); // the focus stays in K
        QVERIFY(restOnCode(QPoint(4, 4)));
        if (pointerOnTip)
            crossInto(tip(), form1);
        QTest::keyClick(field(3), Qt::Key_Escape);
        QVERIFY(!tip()->isVisible());
        QCOMPARE(field(3)->text(), QString("10"));
        if (!pointerOnTip) { // the pointer still rests on the code: the tip stays closed
            QTest::mouseMove(code(), QPoint(6, 4));
            QTest::qWait(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) * 2);
            QVERIFY(!tip()->isVisible());
        }
        // Left and rested on again, it opens again.
        QTest::mouseMove(field(0), field(0)->rect().center());
        QVERIFY(restOnCode(QPoint(4, 4)));
    }

    // The keyboard's way to the details: next to the code, no pointer
    // needed, no pointer closes them; Escape does.
    void detailsShownForTheFocusStayUntilEscape()
    {
        enterColour({"20", "40", "60", "10"});
        form1->codeDetails()->showDetailsForFocus();
        QVERIFY(tip()->isVisible());
        QCOMPARE(tip()->text(), form1->codeDetails()->detailsText());
        QVERIFY(!tip()->frameGeometry().intersects(form1->frameGeometry()));
        QTest::mouseMove(code(), QPoint(4, 4));
        QTest::mouseMove(field(0), field(0)->rect().center());
        QTest::qWait(DetailsTip::kGraceMilliseconds * 2);
        QVERIFY(tip()->isVisible());
        QTest::keyClick(field(3), Qt::Key_Escape);
        QVERIFY(!tip()->isVisible());
        form1->codeDetails()->showDetailsForFocus();
        form1->codeDetails()->hideDetails();
        QVERIFY(!tip()->isVisible());
    }

    // The window anywhere on the screen, the pointer anywhere on the code:
    // the tip is on the screen, off the pointer, and hides no control.
    void theTipOpensBesideTheWindowOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("corner"); // where the window goes, as a fraction of the room left
        QTest::addColumn<int>("along");     // where on the code the pointer rests, in percent
        for (const auto &[name, corner] : {std::pair{"top left", QPoint(0, 0)},
                                           {"top right", QPoint(1, 0)},
                                           {"bottom left", QPoint(0, 1)},
                                           {"bottom right", QPoint(1, 1)},
                                           {"middle", QPoint(-1, -1)}})
            for (int along : {0, 100})
                QTest::addRow("%s, pointer at %d%%", name, along) << corner << along;
    }
    void theTipOpensBesideTheWindowOnTheScreen()
    {
        QFETCH(QPoint, corner);
        QFETCH(int, along);
        enterColour({"20", "40", "60", "10"});
        const QRect screen = form1->screen()->availableGeometry();
        const QSize room = screen.size() - form1->frameGeometry().size();
        const auto place = [](int fraction, int space) {
            return fraction < 0 ? space / 2 : fraction * space;
        };
        form1->move(screen.topLeft() +
                    QPoint(place(corner.x(), room.width()), place(corner.y(), room.height())));
        const QPoint at((code()->width() - 1) * along / 100, code()->height() / 2);
        QVERIFY(restOnCode(at));
        const QRect tipArea = tip()->frameGeometry();
        QVERIFY2(screen.contains(tipArea), qPrintable(QString("tip %1,%2 %3x%4")
                                                          .arg(tipArea.x())
                                                          .arg(tipArea.y())
                                                          .arg(tipArea.width())
                                                          .arg(tipArea.height())));
        QVERIFY(!tipArea.contains(code()->mapToGlobal(at)));
        QVERIFY(!tipArea.intersects(form1->frameGeometry()));
    }

    // Where nothing fits beside the window (it fills a small screen), the
    // tip goes next to the pointer: still on the screen, never under it.
    void onASmallScreenTheTipAvoidsThePointer_data()
    {
        QTest::addColumn<QPoint>("pointer");
        const QRect screen(0, 0, 320, 200);
        for (const auto &[name, pointer] : {std::pair{"top left", QPoint(0, 0)},
                                            {"top right", QPoint(319, 0)},
                                            {"bottom left", QPoint(0, 199)},
                                            {"bottom right", QPoint(319, 199)},
                                            {"middle", QPoint(160, 100)},
                                            {"left edge", QPoint(0, 100)},
                                            {"right edge", QPoint(319, 100)},
                                            {"top edge", QPoint(160, 0)},
                                            {"bottom edge", QPoint(160, 199)}})
            QTest::newRow(name) << pointer;
    }
    void onASmallScreenTheTipAvoidsThePointer()
    {
        QFETCH(QPoint, pointer);
        const QRect screen(0, 0, 320, 200);
        const QSize tipSize(250, 70);
        const QRect code(pointer - QPoint(10, 5), QSize(54, 24));
        const QRect tipArea(PlaceTip(tipSize, code, screen, screen, pointer), tipSize);
        QVERIFY(screen.contains(tipArea));
        QVERIFY(!tipArea.contains(pointer));
        // Without a pointer (for the keyboard focus) it is on the screen too.
        QVERIFY(
            screen.contains(QRect(PlaceTip(tipSize, code, screen, screen, std::nullopt), tipSize)));
    }

    void theTipIsAToolTipNamedByItsText()
    {
        enterColour({"20", "40", "60", "10"});
        hover();
        QAccessibleInterface *tipInterface = QAccessible::queryAccessibleInterface(tip());
        QVERIFY(tipInterface);
        QCOMPARE(tipInterface->role(), QAccessible::ToolTip);
        QCOMPARE(tipInterface->text(QAccessible::Name), tip()->text());
        QVERIFY(tipInterface->text(QAccessible::Name).startsWith("#b88a5c on screen"));
        type(3, "0"); // K 100
        QVERIFY(tipInterface->text(QAccessible::Name).startsWith("#000000 on screen"));
    }

    void menuCopiesTheCodeInEachForm_data()
    {
        QTest::addColumn<QString>("entryText");
        QTest::addColumn<QString>("copied");
        QTest::newRow("code") << "&Copy"
                              << "#b88a5c";
        QTest::newRow("without #") << "Copy &without \"#\""
                                   << "b88a5c";
        QTest::newRow("rgb") << "Copy as &rgb(r, g, b)"
                             << "rgb(184, 138, 92)";
        QTest::newRow("printed") << "Copy the &printed code"
                                 << Code(PrintedColour(PrintCondition::CoatedFogra39,
                                                       {20, 40, 60, 10}));
    }
    void menuCopiesTheCodeInEachForm()
    {
        QFETCH(QString, entryText);
        QFETCH(QString, copied);
        enterColour({"20", "40", "60", "10"});
        choose(entryText);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void menuCopiesNothingWithoutAColour()
    {
        type(0, "5");
        QMenu *menu = openMenu();
        QVERIFY(menu);
        for (const char *text :
             {"&Copy", "Copy &without \"#\"", "Copy as &rgb(r, g, b)", "Copy the &printed code"})
            QVERIFY2(!entry(menu, text)->isEnabled(), text);
        QVERIFY(entry(menu, "uncoated paper (FOGRA29)")->isEnabled());
        menu->close();
    }

    void theChosenPrintConditionHoldsUntilTheWindowCloses()
    {
        enterColour({"100", "0", "0", "0"});
        QMenu *menu = openMenu();
        QVERIFY(entry(menu, "coated paper (FOGRA39)")->isChecked());
        menu->close();
        for (const PrintConditionInfo &info : PrintConditions) {
            const QString label =
                QString::fromUtf8(info.menuLabel.data(), int(info.menuLabel.size()));
            choose(label);
            const QString printed = Code(PrintedColour(info.condition, {100, 0, 0, 0}));
            choose("Copy the &printed code");
            QCOMPARE(QApplication::clipboard()->text(), printed);
            hover();
            QVERIFY(tip()->text().endsWith(printed + " as printed on " + label +
                                           ClippedLine(info.condition, {100, 0, 0, 0})));
            menu = openMenu();
            QVERIFY(entry(menu, label)->isChecked());
            menu->close();
        }
        // Every condition prints full cyan in a colour of its own.
        QSet<QString> cyans;
        for (const PrintConditionInfo &info : PrintConditions)
            cyans << Code(PrintedColour(info.condition, {100, 0, 0, 0}));
        QCOMPARE(cyans.size(), int(kPrintConditionCount));
        // A new window starts from coated paper again.
        QVERIFY(OpenFreshMainWindow());
        QCOMPARE(form1->codeDetails()->condition(), PrintCondition::CoatedFogra39);
    }

    // The printers' profiles installed, listed after the built-in
    // conditions by description and chosen like them; "Other profile..."
    // takes a file, refuses one that is no profile with the reason and keeps
    // the condition; nothing is written to the home folder.
    void printersProfilesInTheMenu()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString press = home.path() + "/data/color/icc/press";
        QVERIFY(QDir().mkpath(press));
        const QString shop = press + "/shop.icc";
        QVERIFY(QFile::copy(HUEBOX_PROFILES "/fogra29.icc", shop));
        const QString garbage = home.path() + "/garbage.icc";
        QFile garbageFile(garbage);
        QVERIFY(garbageFile.open(QIODevice::WriteOnly) && garbageFile.write("no profile") > 0);
        garbageFile.close();
        const QByteArray before[] = {qgetenv("HOME"), qgetenv("XDG_DATA_HOME")};
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        QVERIFY(OpenFreshMainWindow()); // its menu looks for profiles when first opened
        QMenu *first = openMenuWithProfiles();
        QVERIFY(first);
        first->close();

        enterColour({"100", "0", "0", "0"});
        const QString shopLabel = "Huebox uncoated paper (FOGRA29L)";
        const auto chosenPath = [] {
            return QString::fromStdString(form1->codeDetails()->condition().path());
        };
        const auto isChecked = [this](const QString &label) {
            QMenu *menu = openMenu();
            QAction *action = menu ? entry(menu, label) : nullptr;
            const bool checked = action && action->isChecked();
            if (menu)
                menu->close();
            return checked;
        };
        choose(shopLabel);
        QTRY_COMPARE(chosenPath(), shop);
        const QString printed =
            Code(PrintedColour(PrintCondition::UncoatedFogra29, {100, 0, 0, 0}));
        hover();
        QVERIFY2(
            tip()->text().endsWith(printed + " as printed on " + shopLabel +
                                   ClippedLine(PrintCondition::UncoatedFogra29, {100, 0, 0, 0})),
            qPrintable(tip()->text()));
        QVERIFY(isChecked(shopLabel));

        QString refusal;
        typeIntoFileDialog(garbage);
        whenShown<QMessageBox>([&refusal](QMessageBox *box) {
            refusal = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        choose("Other profile\u2026");
        QTRY_VERIFY(!refusal.isEmpty());
        QVERIFY2(refusal.startsWith("This profile cannot be used: the print profile " + garbage +
                                    " could not be read: "),
                 qPrintable(refusal));
        QCOMPARE(chosenPath(), shop);

        const QString coated = QDir(HUEBOX_PROFILES).absoluteFilePath("fogra39.icc");
        typeIntoFileDialog(coated);
        choose("Other profile\u2026");
        QTRY_COMPARE(chosenPath(), coated);
        QVERIFY(isChecked("Huebox coated paper (FOGRA39L)"));
        QVERIFY(!isChecked(shopLabel));

        CloseMainWindow();
        qputenv("HOME", before[0]);
        qputenv("XDG_DATA_HOME", before[1]);
        QStringList written;
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            written << files.next();
        written.sort();
        QStringList ours = {garbage, shop};
        ours.sort();
        QCOMPARE(written.join("\n"), ours.join("\n"));
    }

    // A profile folder such as a user may have made by mistake or a stranger
    // on purpose: links in a loop, a link to /, a FIFO, descriptions with
    // controls, a mark of direction, a tab, 100,000 characters, or a
    // built-in condition's own name. The menu opens at once with the
    // built-in conditions, the profiles join it while it is open, and each
    // entry shows its description escaped, short, and unlike any other.
    void hostileProfileFolders()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString icc = home.path() + "/data/color/icc";
        QVERIFY(QDir().mkpath(icc));
        QVERIFY(WriteDescribed(icc + "/shop.icc", L"Shop Coated", 2.1));
        const std::wstring longest(100000, L'x');
        const std::pair<const char *, std::wstring> described[] = {
            {"tab.icc", L"Tab\there"},
            {"escape.icc", L"\x1b[31mred"},
            {"bidi.icc", L"coated paper (FOGRA\u202e93)"},
            {"long.icc", longest},
            {"builtin.icc", L"coated paper (FOGRA39)"},
        };
        for (const auto &[name, description] : described)
            QVERIFY(WriteDescribed(icc + "/" + name, description.c_str(), 4.3));
        for (int i = 1; i <= 8; ++i)
            QVERIFY(QFile::link(".", icc + QString("/loop%1").arg(i)));
        QVERIFY(QFile::link("/", icc + "/root"));
        QCOMPARE(mkfifo(QFile::encodeName(icc + "/fifo.icc").constData(), 0600), 0);
        const HomeForTheWindow scoped(home.path());
        QVERIFY(OpenFreshMainWindow());

        QMenu *menu = openMenu();
        QVERIFY(menu);
        QVERIFY(entry(menu, "coated paper (FOGRA39)"));
        QTRY_VERIFY(entry(menu, "Shop Coated")); // in the menu that was open all along
        QStringList texts;
        const std::function<void(QMenu *)> collect = [&](QMenu *inside) {
            for (QAction *action : inside->actions()) {
                texts << WithoutMnemonic(action->text());
                if (action->menu())
                    collect(action->menu());
            }
        };
        collect(menu);
        for (const QString &text : texts) {
            QVERIFY2(text.size() < 120, qPrintable(text.left(120)));
            for (const QChar ch : text)
                QVERIFY2(ch.isPrint() && ch.category() != QChar::Other_Format, qPrintable(text));
        }
        QCOMPARE(texts.count("coated paper (FOGRA39)"), 1);
        QVERIFY(texts.contains("coated paper (FOGRA39) (builtin.icc)"));
        QVERIFY(texts.contains("Tab\\x09here"));
        QVERIFY(texts.contains("coated paper (FOGRA\\xe2\\x80\\xae93)"));
        menu->close();
    }

    // Nine built-in conditions and seven installed profiles (so in a
    // submenu of their own), descriptions in UTF-8 whether the file is ICC
    // v2 or v4 and with an ampersand: every entry keeps a letter of its own,
    // and the letters choose them.
    void manyConditionsByKeyboard()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString icc = home.path() + "/data/color/icc";
        QVERIFY(QDir().mkpath(icc));
        const QString couche = icc + "/couche.icc";
        QVERIFY(WriteDescribed(couche, L"Papier couch\u00e9 & mat", 2.1));
        QVERIFY(WriteDescribed(icc + "/satine.icc", L"Papier satin\u00e9", 4.3));
        for (const wchar_t *description :
             {L"Shop One", L"Shop Two", L"Newsprint at the corner", L"Kraft", L"Zinc"})
            QVERIFY(WriteDescribed(icc + "/" + QString::fromWCharArray(description) + ".icc",
                                   description, 2.1));
        const HomeForTheWindow scoped(home.path());
        QVERIFY(OpenFreshMainWindow());
        enterColour({"100", "0", "0", "0"});

        QMenu *menu = openMenuWithProfiles();
        QVERIFY(menu);
        checkOwnMnemonics(menu);
        QAction *installed = entry(menu, "Installed profiles");
        QVERIFY(installed && installed->menu());
        QCOMPARE(installed->menu()->actions().size(), 7);
        QVERIFY(entry(menu, QString::fromUtf8("Papier satin\u00e9")));
        QAction *coucheEntry = entry(menu, QString::fromUtf8("Papier couch\u00e9 && mat"));
        QVERIFY(coucheEntry);
        menu->close();

        // By keyboard: the conditions, the installed profiles, the profile.
        menu = openMenu();
        QTest::keyClick(menu, Qt::Key_O);
        QMenu *conditions = nullptr;
        QTRY_VERIFY((conditions = qobject_cast<QMenu *>(QApplication::activePopupWidget())) &&
                    conditions != menu);
        QTest::keyClick(conditions, QKeySequence::mnemonic(installed->text())[0].key());
        QMenu *profiles = nullptr;
        QTRY_VERIFY((profiles = qobject_cast<QMenu *>(QApplication::activePopupWidget())) &&
                    profiles != conditions);
        QTest::keyClick(profiles, QKeySequence::mnemonic(coucheEntry->text())[0].key());
        QTRY_COMPARE(QString::fromStdString(form1->codeDetails()->condition().path()), couche);
        const QString printed =
            Code(PrintedColour(PrintCondition::UncoatedFogra29, {100, 0, 0, 0}));
        hover();
        QVERIFY2(tip()->text().endsWith(
                     printed + QString::fromUtf8(" as printed on Papier couch\u00e9 & mat") +
                     ClippedLine(PrintCondition::UncoatedFogra29, {100, 0, 0, 0})),
                 qPrintable(tip()->text()));
        // The last built-in condition, by its letter too.
        menu = openMenu();
        QTest::keyClick(menu, Qt::Key_O);
        QTRY_VERIFY((conditions = qobject_cast<QMenu *>(QApplication::activePopupWidget())) &&
                    conditions != menu);
        QAction *grade5 = entry(conditions, "US web coated grade 5 (SWOP, CGATS TR 005)");
        QVERIFY(grade5);
        QTest::keyClick(conditions, QKeySequence::mnemonic(grade5->text())[0].key());
        QTRY_COMPARE(form1->codeDetails()->condition(), PrintCondition::UsWebCoatedSwopGrade5);
    }

    void pressingAndMovingDragsTheColourOut()
    {
        enterColour({"20", "40", "60", "10"});
        QSignalSpy requested(code(), &CodeLabel::colourDragRequested);
        QString text;
        QColor colour;
        QSize picture;
        // Runs inside the drag's own event loop: looks at what it carries, then ends it.
        QTimer::singleShot(0, this, [&] {
            if (auto *drag = code()->findChild<QDrag *>()) {
                text = drag->mimeData()->text();
                colour = qvariant_cast<QColor>(drag->mimeData()->colorData());
                picture = drag->pixmap().size();
            }
            QDrag::cancel();
        });
        const QPoint start(4, code()->height() / 2);
        QTest::mousePress(code(), Qt::LeftButton, {}, start);
        QTest::mouseMove(code(), start + QPoint(QApplication::startDragDistance() + 2, 0));
        QCOMPARE(requested.count(), 1);
        QTRY_COMPARE(text, QString("#b88a5c"));
        QCOMPARE(colour, QColor("#b88a5c"));
        QCOMPARE(picture, QSize(24, 24));
        QTest::mouseRelease(code(), Qt::LeftButton, {}, start);
    }

    void aClickWithoutMovingStillMakesTheCodeSelectable()
    {
        enterColour({"20", "40", "60", "10"});
        QSignalSpy requested(code(), &CodeLabel::colourDragRequested);
        QTest::mouseClick(code(), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(requested.count(), 0);
        QCOMPARE(QApplication::focusWidget(), code());
        QVERIFY(code()->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Selectable, a press and a move select text instead of dragging.
        QTest::mousePress(code(), Qt::LeftButton, {}, QPoint(0, 4));
        QTest::mouseMove(code(), QPoint(code()->width() - 1, 4));
        QTest::mouseRelease(code(), Qt::LeftButton, {}, QPoint(code()->width() - 1, 4));
        QCOMPARE(requested.count(), 0);
        QCOMPARE(code()->selectedText(), QString("#b88a5c"));
    }

    // "safe colors" snaps the code; what is called printed is the printed
    // colour, and its web-safe neighbour is named as such.
    void safeColorsNameTheWebSafeNeighbourOfThePrintedColour()
    {
        enterColour({"20", "40", "60", "10"});
        QTest::mouseClick(form1->findChild<QWidget *>("CheckBox1"), Qt::LeftButton);
        QCOMPARE(code()->text(), QString("#cc9966"));
        hover();
        const Rgb8 printed = PrintedColour(PrintCondition::CoatedFogra39, {20, 40, 60, 10});
        const QString snapped =
            QColor(SafeOracle(printed.r), SafeOracle(printed.g), SafeOracle(printed.b)).name();
        QVERIFY(tip()->text().endsWith("\n" + Code(printed) +
                                       " as printed on coated paper (FOGRA39)\n"
                                       "nearest web-safe: " +
                                       snapped));
        expectSolidSwatch(tip()->printedSwatch(), Code(printed));
        choose("Copy the &printed code");
        QCOMPARE(QApplication::clipboard()->text(), Code(printed));
        // Without the box, no web-safe line.
        QTest::mouseClick(form1->findChild<QWidget *>("CheckBox1"), Qt::LeftButton);
        hover();
        QVERIFY(!tip()->text().contains("web-safe"));
    }

    // The print library failing (a damaged profile, no memory) costs the
    // printed colour, not the window.
    void aFailingPrintLibraryLeavesTheWindowWorking()
    {
        const ScopedPrintedColourSource failing([](const PrintSource &, InkMix) -> Rgb8 {
            throw std::runtime_error("the print profile is damaged");
        });
        enterColour({"20", "40", "60", "10"});
        hover();
        QCOMPARE(tip()->text(), "#b88a5c on screen, rgb(184, 138, 92)\n"
                                "contrast 3.07:1 with white, 6.82:1 with black\n"
                                "total ink 130 % (limit 330 %)\n"
                                "printed colour on coated paper (FOGRA39) unavailable: "
                                "the print profile is damaged");
        expectSolidSwatch(tip()->screenSwatch(), "#b88a5c");
        QVERIFY(!tip()->printedSwatch()->isVisible());
        QCOMPARE(form1->codeDetails()->detailsText(), tip()->text());
        type(3, "0"); // K 100: the open tip follows, still without it
        QVERIFY(tip()->text().startsWith("#000000 on screen"));
        QVERIFY(tip()->text().contains("unavailable"));
        QTest::keyClick(field(3), Qt::Key_Backspace);
        QTest::keyClick(form1, Qt::Key_Escape);

        QMenu *menu = openMenu();
        QVERIFY(menu);
        QAction *printed = entry(menu, "The &printed colour is unavailable");
        QVERIFY(printed);
        QVERIFY(!printed->isEnabled());
        QVERIFY(entry(menu, "&Copy")->isEnabled());
        menu->close();
        choose("uncoated paper (FOGRA29)");
        choose("Copy as &rgb(r, g, b)");
        QCOMPARE(QApplication::clipboard()->text(), QString("rgb(184, 138, 92)"));
        QTest::keyClick(field(3), Qt::Key_Backspace);
        QCOMPARE(code()->text(), QString("#ca9765"));
    }

    // Each entry of each menu has a letter of its own, and the letters work.
    void everyMenuEntryHasItsOwnMnemonic()
    {
        enterColour({"20", "40", "60", "10"});
        QMenu *menu = openMenu();
        QVERIFY(menu);
        checkOwnMnemonics(menu);
        menu->close();
        // Alt-less letters in an open menu, as a keyboard user types them.
        menu = openMenu();
        QTest::keyClick(menu, Qt::Key_W);
        QCOMPARE(QApplication::clipboard()->text(), QString("b88a5c"));
        menu = openMenu();
        QTest::keyClick(menu, Qt::Key_O);
        QMenu *conditions = nullptr;
        QTRY_VERIFY((conditions = qobject_cast<QMenu *>(QApplication::activePopupWidget())) &&
                    conditions != menu);
        QTest::keyClick(conditions, Qt::Key_U);
        QCOMPARE(form1->codeDetails()->condition(), PrintCondition::UncoatedFogra29);
        // Deeper in the list, a letter of a later word.
        menu = openMenu();
        QTest::keyClick(menu, Qt::Key_O);
        QTRY_VERIFY((conditions = qobject_cast<QMenu *>(QApplication::activePopupWidget())) &&
                    conditions != menu);
        QTest::keyClick(conditions, Qt::Key_Y);
        QCOMPARE(form1->codeDetails()->condition(), PrintCondition::UncoatedYellowishFogra30);
    }

    // A drag that starts on the code is for other programs: the window's own
    // fields refuse it, while they still take text dragged from elsewhere.
    // (The offscreen platform ends a drag at once, so the field gets what a
    // drag over it delivers: enter, move, drop.)
    void theWindowsOwnFieldsRefuseTheDraggedCode()
    {
        enterColour({"20", "40", "60", "10"});
        QMimeData fromTheCode;
        StartDraggingTheCode(this, fromTheCode);
        QTRY_COMPARE(fromTheCode.text(), QString("#b88a5c"));

        const auto dropOnC = [this](const QMimeData &data) {
            const QPoint at = field(0)->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(field(0), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(field(0), &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(field(0), &drop);
            return enter.isAccepted() || drop.isAccepted();
        };
        QVERIFY(!dropOnC(fromTheCode));
        QCOMPARE(field(0)->text(), QString("20"));
        QCOMPARE(code()->text(), QString("#b88a5c"));

        QMimeData fromElsewhere;
        fromElsewhere.setText("5");
        QVERIFY(dropOnC(fromElsewhere));
        QVERIFY(field(0)->text().contains("5"));
    }

    void thePlaceholderCannotBeDragged()
    {
        QSignalSpy requested(code(), &CodeLabel::colourDragRequested);
        QTest::mousePress(code(), Qt::LeftButton, {}, QPoint(0, 4));
        QTest::mouseMove(code(), QPoint(code()->width() - 1, 4));
        QTest::mouseRelease(code(), Qt::LeftButton, {}, QPoint(code()->width() - 1, 4));
        QCOMPARE(requested.count(), 0);
    }

    // Opened by keyboard, the menu has its first entry active; the new
    // entries copy the inks, by their letters and by their keys, and each
    // copy is confirmed.
    void theMenuCopiesTheInks_data()
    {
        QTest::addColumn<QString>("entryText");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("copied");
        QTest::newRow("numbers") << "Copy inks" << CodeKeys::CopyInks() << "20 40 60 10";
        QTest::newRow("lettered") << "Copy inks as C20 M40 Y60 K10" << CodeKeys::CopyInksLettered()
                                  << "C20 M40 Y60 K10";
    }
    void theMenuCopiesTheInks()
    {
        QFETCH(QString, entryText);
        QFETCH(QKeySequence, key);
        QFETCH(QString, copied);
        HeardAnnouncements heard;
        enterColour({"20", "40", "60", "10"});
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        QCOMPARE(menu->activeAction(), menu->actions().constFirst());
        QAction *action = entry(menu, entryText);
        QVERIFY2(action && action->isEnabled(), qPrintable(entryText));
        QCOMPARE(action->shortcut(), key); // shown beside it
        QTest::keyClick(menu, QKeySequence::mnemonic(action->text())[0].key());
        QTRY_COMPARE(QApplication::clipboard()->text(), copied);
        QTRY_VERIFY(heard.Heard().contains("Copied inks " + copied));
        // The same by its key, from a field.
        QApplication::clipboard()->clear();
        heard.Heard().clear();
        field(1)->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(field(1), key);
        QCOMPARE(QApplication::clipboard()->text(), copied);
        QVERIFY(heard.Heard().contains("Copied inks " + copied));
    }

    // Entries that cannot act stay reachable by keyboard and say why, in
    // their text or when chosen.
    void entriesThatCannotActSayWhy_data()
    {
        QTest::addColumn<QString>("entryText");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("why");
        QTest::newRow("copy, no colour") << "&Copy" << false << "There is no colour yet";
        QTest::newRow("copy inks, no colour") << "Copy inks" << false << "There is no colour yet";
        QTest::newRow("paste, no code") << "Paste inks: the clipboard holds no colour code" << true
                                        << "The clipboard holds no colour code";
        QTest::newRow("forget, nothing pasted")
            << "Forget the pasted colour" << true << "No pasted colour is set";
    }
    void entriesThatCannotActSayWhy()
    {
        QFETCH(QString, entryText);
        QFETCH(bool, colour);
        QFETCH(QString, why);
        HeardAnnouncements heard;
        enterColour({"20", "40", "60", colour ? "10" : ""});
        QApplication::clipboard()->setText("not a code");
        QMenu *menu = menuByKeyboard();
        QVERIFY(menu);
        QAction *action = entry(menu, entryText);
        QVERIFY2(action && !action->isEnabled(), qPrintable(entryText));
        // Down from the first entry reaches it.
        const QList<QAction *> actions = menu->actions();
        for (int steps = 0; menu->activeAction() != action && steps < actions.size(); ++steps)
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), action);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY2(heard.Heard().contains(why), qPrintable(heard.Heard().join(" | ")));
        QCOMPARE(QApplication::clipboard()->text(), QString("not a code"));
    }

    // A key that does nothing says why.
    void keysThatDoNothingSayWhy_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("onTheCode"); // else in a field
        QTest::addColumn<QString>("heard");
        QTest::newRow("copy key, no colour")
            << CodeKeys::CopyCode() << false << "Nothing to copy: No colour yet: K is empty.";
        QTest::newRow("ctrl+c on the code, no colour")
            << QKeySequence(QKeySequence::Copy) << true
            << "Nothing to copy: No colour yet: K is empty.";
        QTest::newRow("ctrl+v on the code, no code")
            << QKeySequence(QKeySequence::Paste) << true
            << "No inks pasted: the clipboard holds no colour code";
        QTest::newRow("F6 on the focused code")
            << CodeKeys::FocusCode() << true
            << "The code has the focus already; Tab goes back to the fields";
        QTest::newRow("undo on the code, nothing pasted")
            << QKeySequence(QKeySequence::Undo) << true
            << "Nothing to undo here: only a paste of inks is undone on the code";
        QTest::newRow("forget key, nothing pasted")
            << CodeKeys::ForgetTarget() << false << "No pasted colour to forget";
    }
    void keysThatDoNothingSayWhy()
    {
        QFETCH(QKeySequence, key);
        QFETCH(bool, onTheCode);
        QFETCH(QString, heard);
        enterColour({"20", "40", "60", ""});
        QApplication::clipboard()->setText("not a code");
        if (onTheCode) {
            QTest::keySequence(form1, CodeKeys::FocusCode());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        }
        HeardAnnouncements listening;
        QTest::keySequence(QApplication::focusWidget(), key);
        QTRY_VERIFY2(listening.Heard().contains(heard), qPrintable(listening.Heard().join(" | ")));
    }

    // While typing, the code is announced once it settles: "100" in K gives
    // one announcement, of the code it ends with.
    void announcementsWaitForTheTypingToSettle()
    {
        enterColour({"20", "40", "60", ""});
        HeardAnnouncements heard;
        type(3, "100");
        QTRY_COMPARE(heard.Heard(), QStringList{code()->text()});
        // A later change is announced again, once.
        QTest::keyClick(field(3), Qt::Key_Backspace);
        QTRY_COMPARE(heard.Heard().size(), 2);
        QCOMPARE(heard.Heard().last(), code()->text());
    }

    // Screen readers can copy the code, open its menu and paste inks.
    void theCodeOffersItsActions()
    {
        enterColour({"20", "40", "60", "10"});
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(code());
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        const QStringList names = actions->actionNames();
        for (const QString &name :
             {QString("copy"), QAccessibleActionInterface::showMenuAction(), QString("paste")})
            QVERIFY2(names.contains(name), qPrintable(names.join(", ")));
        QVERIFY(!actions->keyBindingsForAction("copy").isEmpty());
        actions->doAction("copy");
        QCOMPARE(QApplication::clipboard()->text(), QString("#b88a5c"));
        QApplication::clipboard()->setText("#1e90ff");
        actions->doAction("paste");
        QTRY_VERIFY(code()->text() != "#b88a5c");
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        menu->close();
    }

    // The code focused by keyboard (the focus key, a paste) shows a mark
    // around it that stands out at least 3:1 from the window; at rest the
    // same pixels are the window's.
    void theFocusedCodeShowsAMark_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theFocusedCodeShowsAMark()
    {
        QFETCH(bool, dark);
        if (dark) {
            QPalette palette;
            palette.setColor(QPalette::Window, QColor(34, 32, 32));
            palette.setColor(QPalette::WindowText, QColor(240, 240, 240));
            palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
            QApplication::setPalette(palette);
            QVERIFY(OpenFreshMainWindow());
        }
        const auto restore = qScopeGuard([] { QApplication::setPalette(QPalette()); });
        enterColour({"20", "40", "60", "10"});
        const QColor window = code()->palette().color(QPalette::Window);
        const auto edge = [&] {
            const QImage shown = code()->grab().toImage();
            return shown.pixelColor(1, shown.height() / 2);
        };
        QCOMPARE(edge(), window);
        QTest::keySequence(form1, CodeKeys::FocusCode());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        QVERIFY2(Contrast(edge(), window) >= 3, qPrintable(edge().name()));
        QTest::keyClick(code(), Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != code());
        QCOMPARE(edge(), window);
        // After a paste too.
        QApplication::clipboard()->setText("#1e90ff");
        field(0)->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(field(0), QKeySequence::Paste);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        QVERIFY(Contrast(edge(), window) >= 3);
    }

    // Each swatch has a 1 px edge that stands out at least 3:1 from the
    // tip, in a light and in a dark palette, even for a swatch as dark as
    // the tip (K 100 as printed on a dark tip).
    void swatchesHaveAnEdgeThatStandsOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void swatchesHaveAnEdgeThatStandsOut()
    {
        QFETCH(bool, dark);
        const QPalette before = QToolTip::palette();
        const auto restore = qScopeGuard([before] { QToolTip::setPalette(before); });
        if (dark) {
            QPalette palette = before;
            for (const auto role : {QPalette::Window, QPalette::ToolTipBase, QPalette::Base})
                palette.setColor(role, QColor(34, 32, 32));
            for (const auto role : {QPalette::WindowText, QPalette::ToolTipText, QPalette::Text})
                palette.setColor(role, QColor(230, 230, 230));
            QToolTip::setPalette(palette);
            QVERIFY(OpenFreshMainWindow());
        }
        enterColour({"0", "0", "0", "100"});
        QApplication::clipboard()->setText("#1e90ff");
        QTest::keySequence(form1, CodeKeys::FocusCode());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(code()));
        QTest::keySequence(code(), QKeySequence::Paste); // a target: three swatches
        QTRY_VERIFY(tip() && tip()->isVisible() && tip()->targetSwatch()->isVisible());
        form1->codeDetails()->refresh();
        const QImage shown = tip()->grab().toImage();
        const QColor background = shown.pixelColor(2, shown.height() / 2);
        for (Swatch *swatch :
             {tip()->screenSwatch(), tip()->targetSwatch(), tip()->printedSwatch()}) {
            QVERIFY(swatch->isVisible());
            const QRect at = swatch->geometry();
            const QColor edge = shown.pixelColor(at.left() - 1, at.center().y());
            QCOMPARE(shown.pixelColor(at.left() - 3, at.center().y()), background);
            QVERIFY2(Contrast(edge, background) >= 3,
                     qPrintable(edge.name() + " on " + background.name()));
            QCOMPARE(shown.pixelColor(at.right() + 1, at.top() - 1), edge);
            QCOMPARE(shown.pixelColor(at.center().x(), at.bottom() + 1), edge);
        }
    }

    // Open details follow the window when it moves: out of sight while it
    // moves, beside it again once it stays.
    void theDetailsFollowTheWindow()
    {
        enterColour({"20", "40", "60", "10"});
        QTest::keySequence(form1, CodeKeys::FocusCode());
        QTRY_VERIFY(tip() && tip()->isVisible());
        const QPoint offset = tip()->pos() - form1->frameGeometry().topLeft();
        const QPoint from = form1->pos();
        form1->move(from + QPoint(30, 20));
        QMoveEvent moving(form1->pos(), from);
        QApplication::sendEvent(form1, &moving);
        QVERIFY(!tip()->isVisible());
        QTRY_VERIFY(tip()->isVisible());
        QTRY_COMPARE(tip()->pos() - form1->frameGeometry().topLeft(), offset);
        QCOMPARE(form1->pos(), from + QPoint(30, 20));
    }

    // A rest of the pointer on the code opens the details also while
    // another window is active.
    void theDetailsOpenWhileTheWindowIsInactive()
    {
        enterColour({"20", "40", "60", "10"});
        QWidget other;
        other.resize(100, 100);
        other.move(form1->frameGeometry().right() + 50, 0);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!form1->isActiveWindow());
        QVERIFY(restOnCode(QPoint(5, 5)));
    }

    // Each rendering chosen by keyboard through the menu, under two
    // conditions: the printed code the details show, the menu copies and a
    // screen reader hears is huebox-convert's with the same --render, and
    // LittleCMS's own transform with that intent and flag, for the paper
    // white, full black and a colour; the details name the rendering.
    void eachRenderingByKeyboard_data()
    {
        QTest::addColumn<int>("rendering");
        QTest::addColumn<QString>("conditionKey");
        for (int i = 0; i < int(std::size(kRenderings)); ++i)
            for (const char *condition : {"fogra39", "fogra29"})
                QTest::addRow("%s, %s", kRenderings[i].key, condition) << i << condition;
    }
    void eachRenderingByKeyboard()
    {
        QFETCH(int, rendering);
        QFETCH(QString, conditionKey);
        const RenderingCase &how = kRenderings[rendering];
        const PrintConditionInfo &info =
            InfoFor(*PrintConditionFromName(conditionKey.toStdString()));
        const QString label = QString::fromUtf8(info.menuLabel.data(), int(info.menuLabel.size()));
        enterColour({"0", "0", "0", "0"});
        chooseByKeyboard({"Print condition", label});
        chooseRendering(how);
        QCOMPARE(form1->codeDetails()->condition().rendering(), how.rendering);
        QCOMPARE(form1->codeDetails()->condition().condition(), info.condition);
        QMenu *menu = openMenu();
        QVERIFY(entry(menu, how.entry)->isChecked());
        QVERIFY(entry(menu, label)->isChecked());
        menu->close();

        const QString profile = QString(HUEBOX_PROFILES "/") + conditionKey + ".icc";
        QString paperWhite;
        for (const InkMix inks :
             {InkMix{0, 0, 0, 0}, InkMix{0, 0, 0, 100}, InkMix{20, 40, 60, 10}}) {
            setInks(inks);
            const QString line =
                QString("%1 %2 %3 %4").arg(inks.c).arg(inks.m).arg(inks.y).arg(inks.k);
            const QString printed = copiedPrintedCode();
            QCOMPARE(printed, Convert({"--print=" + conditionKey.toStdString(),
                                       std::string("--render=") + how.key},
                                      line.toStdString()));
            const QColor oracle = LittleCmsPrinted(profile, how, inks);
            QVERIFY2(WithinALevel(QColor(printed), oracle),
                     qPrintable(line + ": " + printed + ", LittleCMS " + oracle.name()));
            const QString said = printed + " as printed on " + label + how.said;
            QVERIFY2(form1->codeDetails()->detailsText().endsWith(said),
                     qPrintable(form1->codeDetails()->detailsText()));
            form1->codeDetails()->showDetailsForFocus();
            QTRY_VERIFY(tip() && tip()->isVisible());
            QVERIFY(tip()->text().endsWith(said));
            QCOMPARE(tip()->printedSwatch()->colour().name(), printed);
            // A screen reader hears the same on one line.
            const QString heard =
                QAccessible::queryAccessibleInterface(code())->text(QAccessible::Description);
            QVERIFY2(heard.endsWith("; " + said), qPrintable(heard));
            form1->codeDetails()->hideDetails();
            if (paperWhite.isEmpty())
                paperWhite = printed;
        }
        // The paper shows as white but when it is simulated.
        QCOMPARE(paperWhite == "#ffffff", how.rendering != Rendering::Paper);
    }

    // The rendering holds through a change of condition, to a built-in one
    // or to a profile file, and the condition through a change of
    // rendering; a new window starts relative colorimetric again.
    void theRenderingAndTheConditionHoldEachOther()
    {
        const RenderingCase &paper = kRenderings[2];
        const RenderingCase &bpc = kRenderings[1];
        enterColour({"0", "0", "0", "100"});
        chooseRendering(paper);
        chooseByKeyboard({"Print condition", "uncoated paper (FOGRA29)"});
        QCOMPARE(form1->codeDetails()->condition(),
                 PrintSource(PrintCondition::UncoatedFogra29).rendered(Rendering::Paper));
        QCOMPARE(copiedPrintedCode(), Convert({"--print=fogra29", "--render=paper"}, "0 0 0 100"));
        QVERIFY(form1->codeDetails()->detailsText().endsWith(
            " as printed on uncoated paper (FOGRA29) with the paper simulated"));
        chooseRendering(bpc);
        QCOMPARE(form1->codeDetails()->condition(),
                 PrintSource(PrintCondition::UncoatedFogra29)
                     .rendered(Rendering::BlackPointCompensation));

        // A profile file chosen by the dialog takes the rendering; another
        // rendering opens it again, and the file stays.
        const QString file = QDir(HUEBOX_PROFILES).absoluteFilePath("fogra39.icc");
        typeIntoFileDialog(file);
        chooseByKeyboard({"Print condition", "Other profile\u2026"});
        const auto chosen = [] { return form1->codeDetails()->condition(); };
        QTRY_COMPARE(QString::fromStdString(chosen().path()), file);
        QCOMPARE(chosen().rendering(), Rendering::BlackPointCompensation);
        // (From here by the pointer: the offscreen platform gives the
        // window no keyboard focus back after a dialog.)
        choose(paper.entry);
        QTRY_COMPARE(chosen().rendering(), Rendering::Paper);
        QCOMPARE(QString::fromStdString(chosen().path()), file);
        // The file is FOGRA39's own profile: the built-in condition's answer.
        choose("Copy the &printed code");
        QCOMPARE(QApplication::clipboard()->text(),
                 Convert({"--print=fogra39", "--render=paper"}, "0 0 0 100"));
        QVERIFY(form1->codeDetails()->detailsText().endsWith(
            " as printed on Huebox coated paper (FOGRA39L) with the paper simulated"));
        QMenu *menu = openMenu();
        QVERIFY(entry(menu, "Huebox coated paper (FOGRA39L)")->isChecked());
        QVERIFY(entry(menu, paper.entry)->isChecked());
        QVERIFY(!entry(menu, "coated paper (FOGRA39)")->isChecked());
        menu->close();

        QVERIFY(OpenFreshMainWindow());
        QCOMPARE(form1->codeDetails()->condition(), PrintSource(kDefaultPrintCondition));
        menu = openMenu();
        QVERIFY(entry(menu, kRenderings[0].entry)->isChecked());
        menu->close();
    }

    // With the paper simulated, the printed swatch stands on a frame of the
    // paper's colour (its code as huebox-convert gives it for bare paper
    // under --render=paper), the printed colour 32 px square inside it; under
    // the other renderings it is the plain swatch, where it stands under the
    // default.
    void thePrintedColourStandsOnItsPaper()
    {
        enterColour({"20", "40", "60", "10"});
        form1->codeDetails()->showDetailsForFocus();
        QTRY_VERIFY(tip() && tip()->isVisible());
        const QRect relativeSwatch = tip()->printedSwatch()->geometry();
        const int relativeHeight = tip()->height();
        form1->codeDetails()->hideDetails();
        for (const RenderingCase &how : kRenderings) {
            chooseRendering(how);
            form1->codeDetails()->showDetailsForFocus();
            QTRY_VERIFY(tip()->isVisible());
            const QString printed =
                Convert({"--print=fogra39", std::string("--render=") + how.key}, "20 40 60 10");
            Swatch *swatch = tip()->printedSwatch();
            QCOMPARE(swatch->colour().name(), printed);
            QCOMPARE(swatch->colourArea().size(), QSize(Swatch::kSize, Swatch::kSize));
            if (how.rendering != Rendering::Paper) {
                QVERIFY(!swatch->paper().isValid());
                QCOMPARE(swatch->size(), QSize(Swatch::kSize, Swatch::kSize));
                expectSolidSwatch(swatch, printed);
                QCOMPARE(swatch->geometry(), relativeSwatch); // only the text is longer
                QCOMPARE(tip()->height(), relativeHeight);
                form1->codeDetails()->hideDetails();
                continue;
            }
            const QString paper = Convert({"--print=fogra39", "--render=paper"}, "0 0 0 0");
            QVERIFY(paper != "#ffffff");
            const QImage shown = tip()->grab().toImage();
            const QRect outer = swatch->geometry();
            const QRect inner = swatch->colourArea().translated(outer.topLeft());
            QVERIFY(outer.contains(inner) && outer.width() > inner.width() + 2);
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                for (int x = outer.left(); x <= outer.right(); ++x)
                    QCOMPARE(shown.pixelColor(x, y).name(), inner.contains(x, y) ? printed : paper);
            // The edge runs around the paper, standing out from the tip.
            const QColor background = shown.pixelColor(2, shown.height() / 2);
            const QColor edge = shown.pixelColor(outer.left() - 1, outer.center().y());
            QVERIFY2(Contrast(edge, background) >= 3, qPrintable(edge.name()));
            form1->codeDetails()->hideDetails();
        }
    }

    // Inks pasted for a code aim at it as the chosen rendering shows it,
    // as huebox-convert --inks --render does; a change of rendering gives
    // the target's inks anew, and says so with the rendering.
    void pastedInksFollowTheRendering()
    {
        HeardAnnouncements heard;
        const auto fields = [this] {
            QStringList values;
            for (int i = 0; i < 4; ++i)
                values << field(i)->text();
            return values.join(' ');
        };
        const std::string pasted = "#8a6d5a";
        const QString relativeInks = Convert({"--inks", "--print=fogra39"}, pasted);
        const QString paperInks = Convert({"--inks", "--print=fogra39", "--render=paper"}, pasted);
        QVERIFY(relativeInks != paperInks);
        chooseRendering(kRenderings[2]);
        QApplication::clipboard()->setText(QString::fromStdString(pasted));
        field(0)->setFocus(Qt::OtherFocusReason);
        QTest::keySequence(field(0), QKeySequence::Paste);
        QTRY_COMPARE(fields(), paperInks);
        chooseRendering(kRenderings[0]);
        QTRY_COMPARE(fields(), relativeInks);
        chooseRendering(kRenderings[2]);
        QTRY_COMPARE(fields(), paperInks);
        QTRY_VERIFY2(heard.Heard().last().startsWith(
                         "inks for #8a6d5a on coated paper (FOGRA39) with the paper simulated: "),
                     qPrintable(heard.Heard().join(" | ")));
        QVERIFY(form1->codeDetails()->detailsText().contains(
            "inks for #8a6d5a on coated paper (FOGRA39) with the paper simulated\n"));
    }
};

QTEST_MAIN(CodeDetailsTest)
#include "code_details_test.moc"
