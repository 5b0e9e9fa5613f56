// A long, seeded random session on the real window, checked after every
// action against an independent model of what the window must show.
//   HUEBOX_SOAK_ACTIONS  how many actions (default 100000)
//   HUEBOX_SOAK_SEED     the seed (default fixed, so CI runs are repeatable)
// On a failure it prints the seed and the shortest action list it found that
// still fails, replayed on a fresh window.
#include "main_window_fixture.h"
#include "oracle.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <random>
#include <vector>

namespace {

struct Action
{
    enum Kind
    {
        Type,          // text typed, one key a character
        Backspace,     // at cursor position `position`
        Delete,        // at cursor position `position`
        SelectAllType, // Ctrl+A, then `text` typed
        Paste,         // `text` put on the clipboard, then Ctrl+V
        Cut,           // the last `position` characters selected, then Ctrl+X
        Undo,
        Redo,
        Tab,
        Backtab,
        Space,
        Click // a mouse click on "safe colors"
    } kind;
    QString text;
    int position = 0;
};

QString Describe(const Action &action)
{
    static const char *const names[] = {"type",  "backspace at", "delete at", "select all, type",
                                        "paste", "cut last",     "undo",      "redo",
                                        "tab",   "shift+tab",    "space",     "click safe colors"};
    QString line = names[action.kind];
    if (action.kind == Action::Backspace || action.kind == Action::Delete ||
        action.kind == Action::Cut)
        line += QString(" %1").arg(action.position);
    if (!action.text.isNull()) {
        QString shown;
        for (const QChar ch : action.text)
            shown += ch.isPrint() && ch != '\\'
                         ? QString(ch)
                         : QString("\\u%1").arg(ch.unicode(), 4, 16, QChar('0'));
        line += " \"" + shown + "\"";
    }
    return line;
}

class ActionSource
{
  public:
    explicit ActionSource(unsigned seed) : random(seed) {}

    Action next()
    {
        const int roll = pick(100);
        if (roll < 25)
            return {Action::Type, text(pick(4) == 0 ? 2 : 1), 0};
        if (roll < 37)
            return {Action::Backspace, {}, pick(4)};
        if (roll < 43)
            return {Action::Delete, {}, pick(4)};
        if (roll < 63)
            return {Action::SelectAllType, text(1 + pick(2)), 0};
        if (roll < 69)
            return {Action::Paste, text(pick(4) == 0 ? pick(60) : pick(6)), 0};
        if (roll < 73)
            return {Action::Cut, {}, pick(4)};
        if (roll < 77)
            return {Action::Undo, {}, 0};
        if (roll < 80)
            return {Action::Redo, {}, 0};
        if (roll < 90)
            return {Action::Tab, {}, 0};
        if (roll < 95)
            return {Action::Backtab, {}, 0};
        if (roll < 97)
            return {Action::Space, {}, 0};
        return {Action::Click, {}, 0};
    }

  private:
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    // Mostly digits, so that all four fields are often usable at once, and
    // now and then anything else.
    QString text(int length)
    {
        static const QString digits = QStringLiteral("0123456789");
        static const QString others = QString::fromUtf8("+-$xXaAfFgz% \t.e"
                                                        "\u00a0\u00e9\uff15\u0661\u4e00"
                                                        "\U0001F600");
        QString result;
        while (result.size() < length) {
            if (pick(10) < 8) {
                result += digits[pick(digits.size())];
                continue;
            }
            const int i = pick(others.size());
            if (others[i].isLowSurrogate())
                continue;
            result += others[i];
            if (others[i].isHighSurrogate())
                result += others[i + 1];
        }
        return result;
    }

    std::mt19937 random;
};

unsigned EnvironmentNumber(const char *name, unsigned fallback)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

    QLineEdit *field(int i) const
    {
        static const char *const names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
        return form1->findChild<QLineEdit *>(names[i]);
    }
    QCheckBox *safeColors() const { return form1->findChild<QCheckBox *>("CheckBox1"); }

    static void typeText(QWidget *target, const QString &text)
    {
        for (int i = 0; i < text.size(); ++i) {
            const QChar ch = text[i];
            if (ch == '\t')
                QTest::keyClick(target, Qt::Key_Tab);
            else if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f)
                QTest::keyClick(target, ch.toLatin1());
            else if (ch.isHighSurrogate() && i + 1 < text.size())
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i++, 2),
                                    Qt::NoModifier);
            else
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
            target = QApplication::focusWidget(); // a tab moves on
        }
    }

    static void moveCursorTo(QWidget *target, int position)
    {
        QTest::keyClick(target, Qt::Key_Home);
        for (int i = 0; i < position; ++i)
            QTest::keyClick(target, Qt::Key_Right);
    }

    void perform(const Action &action)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = form1;
        switch (action.kind) {
        case Action::Type:
            typeText(target, action.text);
            break;
        case Action::Backspace:
            moveCursorTo(target, action.position);
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case Action::Delete:
            moveCursorTo(target, action.position);
            QTest::keyClick(target, Qt::Key_Delete);
            break;
        case Action::SelectAllType:
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            typeText(target, action.text);
            break;
        case Action::Paste:
            QApplication::clipboard()->setText(action.text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case Action::Cut:
            QTest::keyClick(target, Qt::Key_End);
            for (int i = 0; i < action.position; ++i)
                QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
            break;
        case Action::Undo:
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            break;
        case Action::Redo:
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Action::Tab:
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case Action::Backtab:
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Action::Space:
            QTest::keyClick(target, Qt::Key_Space);
            break;
        case Action::Click:
            QTest::mouseClick(safeColors(), Qt::LeftButton);
            break;
        }
    }

    // What is wrong with the window now, if anything.
    std::optional<QString> violation() const
    {
        std::array<std::string, 4> texts;
        for (int i = 0; i < 4; ++i) {
            const QString text = field(i)->text();
            if (text.size() > 3)
                return QString("field %1 holds \"%2\", more than 3 characters")
                    .arg(i + 1)
                    .arg(text);
            texts[i] = text.toStdString();
        }
        const QString expected =
            QString::fromStdString(OracleColourCode(texts, safeColors()->isChecked()));
        const QString shown = form1->findChild<QLabel *>("Label5")->text();
        if (shown != expected)
            return QString("the code shows %1, the model says %2").arg(shown, expected);
        return std::nullopt;
    }

    // Replays the actions on a fresh window; the first violation, if any.
    std::optional<QString> replay(const std::vector<Action> &actions)
    {
        if (!OpenFreshMainWindow())
            return QString("the window never became active");
        for (const Action &action : actions) {
            perform(action);
            if (auto problem = violation())
                return problem;
        }
        return std::nullopt;
    }

    // Drops ever smaller runs of actions while the failure stays.
    std::vector<Action> shrink(std::vector<Action> actions)
    {
        for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t start = 0; start + chunk <= actions.size();) {
                std::vector<Action> shorter(actions.begin(), actions.begin() + start);
                shorter.insert(shorter.end(), actions.begin() + start + chunk, actions.end());
                if (replay(shorter))
                    actions = std::move(shorter);
                else
                    start += chunk;
            }
        }
        return actions;
    }

  private slots:
    void cleanup() { CloseMainWindow(); }

    void randomSessionsMatchTheModel()
    {
        const unsigned seed = EnvironmentNumber("HUEBOX_SOAK_SEED", 20261215);
        const unsigned count = EnvironmentNumber("HUEBOX_SOAK_ACTIONS", 100000);
        ActionSource source(seed);
        std::vector<Action> done;
        done.reserve(count);
        unsigned showingACode = 0;
        QVERIFY(OpenFreshMainWindow());
        for (unsigned i = 0; i < count; ++i) {
            done.push_back(source.next());
            perform(done.back());
            showingACode += form1->findChild<QLabel *>("Label5")->text() != "#------";
            if (const auto problem = violation()) {
                const std::vector<Action> shortest = shrink(done);
                QString report = QString("seed %1, after action %2: %3\nshortest failing run "
                                         "(%4 actions, on a fresh window):")
                                     .arg(seed)
                                     .arg(i + 1)
                                     .arg(*problem)
                                     .arg(shortest.size());
                for (const Action &action : shortest)
                    report += "\n  " + Describe(action);
                report += "\nthere: " + replay(shortest).value_or("(passes when replayed)");
                QFAIL(qPrintable(report));
            }
        }
        qInfo("%u actions from seed %u matched the model; %u of them left a colour code showing",
              count, seed, showingACode);
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
