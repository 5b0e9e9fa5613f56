#pragma once

#include <QLabel>
#include <QPoint>

// The colour code: a label whose text can be selected with the mouse and
// copied, yet costs no more than a plain label while nobody selects it. Qt
// lays selectable text out through a whole text document on every change,
// which would be most of the cost of a keystroke; so the selection machinery
// starts with a click on the label and stops when it loses focus.
//
// Pressed while it shows a colour and not yet selectable, the label waits:
// a move past the drag distance asks for the colour to be dragged out
// (colourDragRequested); a release without one makes it selectable, as a
// click always has.
class CodeLabel : public QLabel
{
    Q_OBJECT

  public:
    explicit CodeLabel(QWidget *parent = nullptr);

  signals:
    void colourDragRequested();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    void setSelectable(bool selectable);
    void becomeSelectable();
    bool showsColour() const;

    bool pressPending_ = false;
    QPoint pressPosition_;
};
