#pragma once

#include <QLineEdit>
#include <QList>

// A one-line field with an undo history of its own.
// Qt 6.4's QLineEdit undo history goes wrong once its length limit has cut
// an insertion short: a redo can leave the cursor past the end of the text,
// an undo can put characters back past the end, and the field ends up longer
// than its limit, padded with blanks or stray characters (type "17", paste
// "6607.", undo, undo, redo, paste "-0": "17 -"). So the field keeps its own
// history of whole texts, answers Undo and Redo from it (keys and context
// menu alike), and never lets Qt's history replay.
class InkField : public QLineEdit
{
    Q_OBJECT

  public:
    explicit InkField(QWidget *parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

  private:
    struct State
    {
        QString text;
        int cursor = 0;
    };

    bool canUndo() const { return !undoStates_.isEmpty(); }
    bool canRedo() const { return !redoStates_.isEmpty(); }
    void undoEdit();
    void redoEdit();
    void remember();
    void restore(const State &state);

    State current_;
    QList<State> undoStates_;
    QList<State> redoStates_;
    bool restoring_ = false;
};
