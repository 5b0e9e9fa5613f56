#pragma once

#include <QLabel>

// The colour code: a label whose text can be selected with the mouse and
// copied, yet costs no more than a plain label while nobody selects it. Qt
// lays selectable text out through a whole text document on every change,
// which would be most of the cost of a keystroke; so the selection machinery
// starts at a left mouse press on the label and stops when it loses focus.
class CodeLabel : public QLabel
{
    Q_OBJECT

  public:
    explicit CodeLabel(QWidget *parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    void setSelectable(bool selectable);
};
