#pragma once

#include <QScrollArea>
#include <QSize>

// A scroll area that behaves like a classic auto-scrolling form: its viewport
// is the designed client area, and a scroll bar stands on an edge only while
// some control reaches beyond it, with the overhang as its travel. The area
// sizes itself to the client area plus the scroll bars it shows.
class AutoScrollArea : public QScrollArea
{
    Q_OBJECT

  public:
    explicit AutoScrollArea(QWidget *parent = nullptr);

    QSize clientSize() const { return designedClientSize_; }
    void setClientSize(const QSize &size);

    // Follows the controls now on the contents widget: whenever one moves,
    // resizes, shows or hides, the scroll extent is worked out again.
    void trackControls();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void updateExtent();

    QSize designedClientSize_;
    QSize appliedExtent; // what the contents and the bars were last set up for
};
