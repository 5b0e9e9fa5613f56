#pragma once

#include <QLabel>
#include <QPoint>

#include <functional>

// The colour code: a label whose text can be selected with the mouse and
// copied, yet costs no more than a plain label while nobody selects it. Qt
// lays selectable text out through a whole text document on every change,
// which would be most of the cost of a keystroke; so the selection machinery
// starts with a click on the label and stops when the focus moves on to
// another control. Whether it is selectable is kept here, not read from the
// focus: after another window was active Qt gives the focus back to the
// label, which by then has stopped being selectable.
//
// Pressed while it shows a colour and not yet selectable, the label waits:
// a move past the drag distance asks for the colour to be dragged out
// (colourDragRequested); a release without one makes it selectable, as a
// click always has.
//
// The keyboard reaches it only on request (takeKeyboardFocus, the window's
// focus key), never by Tab. Focused, Ctrl+C copies the selected part or,
// with nothing selected, the whole code; Ctrl+V asks for the inks of the
// colour code on the clipboard (pasteRequested); the Menu key and Shift+F10
// open its context menu at the code; Escape asks for its details to close;
// Ctrl+Z and Ctrl+Shift+Z ask to undo or redo a paste. Focused, it shows a
// focus mark around the code.
class CodeLabel : public QLabel
{
    Q_OBJECT

  public:
    explicit CodeLabel(QWidget *parent = nullptr);

    bool showsColour() const; // not the placeholder
    // The whole code to the clipboard (then codeCopied); nothing while the
    // placeholder shows (then nothingToCopy).
    void copyCode();
    void takeKeyboardFocus();
    // Where a context menu opened from the keyboard appears: below the code.
    QPoint keyboardMenuPosition() const { return QPoint(0, height()); }
    // What its details say, for screen readers: asked only when they ask.
    void setDetailsText(std::function<QString()> detailsText)
    {
        detailsText_ = std::move(detailsText);
    }
    QString detailsText() const { return detailsText_ ? detailsText_() : QString(); }

  signals:
    void colourDragRequested();
    void codeCopied(const QString &code);
    // The keyboard brought the focus here (also when the window it was left
    // in becomes active again); the focus moved on to another control.
    void keyboardFocusEntered();
    void focusLeft();
    void escapePressed();
    void pasteRequested();
    void undoRequested(bool redo);
    void nothingToCopy();
    // The focus key while the code has the focus already.
    void focusKeyRepeated();
    // The Menu key or Shift+F10: the context menu, its first entry active.
    void keyboardMenuRequested(const QPoint &position);

  protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void setSelectable(bool selectable);
    void becomeSelectable();

    bool selectable_ = false;
    bool keyboardFocused_ = false;
    bool pressPending_ = false;
    QPoint pressPosition_;
    std::function<QString()> detailsText_;
};
