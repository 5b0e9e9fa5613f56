#pragma once

#include <QLineEdit>

// A one-line field that keeps its maximum length through every kind of edit.
// Qt 6.4's QLineEdit can put the cursor past the end of the text on redo
// (type "17", paste "6607.", undo, undo, redo: the cursor is at 3 in "17");
// the next insertion there pads the text with blanks and overruns the length
// limit ("17 -" from pasting "-0"). The field moves such a cursor back to the
// end of the text the moment it arrives there.
class InkField : public QLineEdit
{
    Q_OBJECT

  public:
    explicit InkField(QWidget *parent = nullptr);
};
