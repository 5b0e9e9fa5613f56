#include "menu_mnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSet>

namespace {

// Where the mnemonic of `text` stands ("&&" is a plain ampersand), or -1.
int MnemonicIndex(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return i + 1;
        ++i;
    }
    return -1;
}

QString WithoutMnemonic(QString text)
{
    const int at = MnemonicIndex(text);
    if (at > 0)
        text.remove(at - 1, 1);
    return text;
}

// The first free letter of `text` that `acceptable` allows, marked; empty if none.
template <typename Acceptable>
QString Marked(const QString &text, QSet<QChar> &used, Acceptable acceptable)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar letter = text[i].toLower();
        if (text[i].isLetterOrNumber() && acceptable(i) && !used.contains(letter)) {
            used.insert(letter);
            return text.left(i) + QLatin1Char('&') + text.mid(i);
        }
    }
    return {};
}

} // namespace

void GiveMnemonics(QMenu *menu)
{
    QSet<QChar> used;
    QList<QAction *> without;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const int at = MnemonicIndex(action->text());
        if (at >= 0 && !used.contains(action->text()[at].toLower()))
            used.insert(action->text()[at].toLower());
        else
            without << action;
        if (action->menu())
            GiveMnemonics(action->menu());
    }
    for (QAction *action : without) {
        const QString text = WithoutMnemonic(action->text());
        const auto startsWord = [&text](int i) {
            return i == 0 || !text[i - 1].isLetterOrNumber();
        };
        QString marked = Marked(text, used, startsWord);
        if (marked.isEmpty())
            marked = Marked(text, used, [](int) { return true; });
        action->setText(marked.isEmpty() ? text : marked);
    }
}
