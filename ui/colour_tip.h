#pragma once

#include <QColor>
#include <QFrame>
#include <QMargins>
#include <QString>

class QLabel;
class Swatch;
struct ColourDetails;

// The code's tooltip: a swatch of the screen colour with its code, rgb() and
// contrast, while a target is set a swatch of it with how far the inks
// print from it, and a swatch of the same inks as printed (on a frame of the
// paper's colour while the paper is simulated); or, while there is no
// colour, a line saying what is missing. A window of its own, so that it
// can follow the code while it is open and the pointer can rest on it.
// Screen readers meet it as a tool tip named by its text.
class ColourTip : public QFrame
{
    Q_OBJECT

  public:
    explicit ColourTip(QWidget *parent);

    void showDetails(const ColourDetails &details);

    Swatch *screenSwatch() const { return screenSwatch_; }
    Swatch *printedSwatch() const { return printedSwatch_; }
    Swatch *targetSwatch() const { return targetSwatch_; }
    // The line around each swatch: the tip's text colour, or where that
    // stands out less than 3:1 from the tip, black or white.
    QColor swatchBorder() const;
    QString text() const { return text_; } // what it says, for screen readers and tests

  signals:
    void pointerEntered();
    void pointerLeft();

  protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    Swatch *screenSwatch_;
    Swatch *printedSwatch_;
    Swatch *targetSwatch_;
    QLabel *screenText_;
    QLabel *printedText_;
    QLabel *targetText_;
    QString text_;
};

// A solid square of one colour, nothing drawn over it (the tip draws a line
// around it, outside it); given a paper, the square stands on a frame of the
// paper's colour, the swatch grown by it.
class Swatch : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kSize = 32;
    static constexpr int kPaperWidth = 8; // the frame's, on each side
    explicit Swatch(QWidget *parent);
    void setColour(const QColor &colour);
    QColor colour() const { return colour_; }
    // An invalid colour for none.
    void setPaper(const QColor &paper);
    QColor paper() const { return paper_; }
    // Where the colour itself is, inside any paper.
    QRect colourArea() const;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QMargins paperMargins() const;

    QColor colour_;
    QColor paper_;
};
