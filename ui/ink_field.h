#pragma once

#include <QLineEdit>

// A one-line field that keeps its maximum length through every kind of edit.
// Qt 6.4's QLineEdit can leave its cursor past the end of the text after a
// redo (type "17", paste "6607.", undo, undo, redo: the cursor stands at 3 in
// "17"); an insertion there pads the text with blanks and overruns the length
// limit ("17 -" from pasting "-0"). Every edit reaches the field as an event
// (keys, mouse, drops, input methods, its context menu), so before handling
// any event the field brings such a cursor back to the end of the text.
class InkField : public QLineEdit
{
    Q_OBJECT

  public:
    explicit InkField(QWidget *parent = nullptr);

  protected:
    bool event(QEvent *event) override;
};
