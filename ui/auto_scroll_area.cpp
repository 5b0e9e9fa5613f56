#include "auto_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

AutoScrollArea::AutoScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(false);
}

void AutoScrollArea::setClientSize(const QSize &size)
{
    designedClientSize_ = size;
    appliedExtent = QSize();
    updateExtent();
}

void AutoScrollArea::trackControls()
{
    if (QWidget *contents = widget()) {
        for (QWidget *control : contents->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->installEventFilter(this);
    }
    updateExtent();
}

bool AutoScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        updateExtent();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void AutoScrollArea::updateExtent()
{
    QWidget *contents = widget();
    if (!contents || designedClientSize_.isEmpty())
        return;
    const QRect client(QPoint(0, 0), designedClientSize_);
    const QRect extent = client.united(contents->childrenRect());
    if (extent.size() == appliedExtent)
        return; // most moves and resizes stay inside the extent: nothing to redo
    appliedExtent = extent.size();
    contents->resize(extent.size());

    const bool horizontal = extent.width() > client.width();
    const bool vertical = extent.height() > client.height();
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The same bar sizes that QAbstractScrollArea lays its viewport out with.
    const int barHeight = horizontal ? horizontalScrollBar()->sizeHint().height() : 0;
    const int barWidth = vertical ? verticalScrollBar()->sizeHint().width() : 0;
    const int frame = 2 * frameWidth();
    setFixedSize(client.width() + frame + barWidth, client.height() + frame + barHeight);
}
