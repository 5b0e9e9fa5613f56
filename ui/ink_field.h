#pragma once

#include <QLineEdit>
#include <QList>

#include <functional>

// A one-line field with an undo history of its own.
// Qt 6.4's QLineEdit undo history goes wrong once its length limit has cut
// an insertion short: a redo can leave the cursor past the end of the text,
// an undo can put characters back past the end, and the field ends up longer
// than its limit, padded with blanks or stray characters (type "17", paste
// "6607.", undo, undo, redo, paste "-0": "17 -"). So the field keeps its own
// history of whole texts, answers Undo and Redo from it (keys and context
// menu alike), and never lets Qt's history replay.
//
// What concerns all four fields goes to the window first: Undo and Redo of a
// paste into all four (windowUndo, asked whether it can and then to act),
// and Paste, which the window takes when the clipboard holds a colour code or
// four ink values (windowPaste); otherwise the field does its own.
class InkField : public QLineEdit
{
    Q_OBJECT

  public:
    explicit InkField(QWidget *parent = nullptr);

    using WindowUndo = std::function<bool(bool redo, bool act)>;
    using WindowPaste = std::function<bool()>;
    void setWindowActions(WindowUndo undo, WindowPaste paste)
    {
        windowUndo_ = std::move(undo);
        windowPaste_ = std::move(paste);
    }
    // Puts `text` in as a whole, outside the field's own history (a paste
    // into all four, undone and redone by the window).
    void replaceText(const QString &text);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

  private:
    struct State
    {
        QString text;
        int cursor = 0;
    };

    bool canUndo() const
    {
        return !undoStates_.isEmpty() || (windowUndo_ && windowUndo_(false, false));
    }
    bool canRedo() const
    {
        return !redoStates_.isEmpty() || (windowUndo_ && windowUndo_(true, false));
    }
    void undoEdit();
    void redoEdit();
    void pasteText();
    void remember();
    void restore(const State &state);

    State current_;
    QList<State> undoStates_;
    QList<State> redoStates_;
    bool restoring_ = false;
    WindowUndo windowUndo_;
    WindowPaste windowPaste_;
};
