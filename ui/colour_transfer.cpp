#include "colour_transfer.h"

#include "code_label.h"
#include "colour_mime.h"

#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

ColourTransfer::ColourTransfer(CodeLabel *code, std::function<std::optional<Rgb8>()> screenColour,
                               std::function<PrintSource()> condition, QObject *parent)
    : QObject(parent), code_(code), screenColour_(std::move(screenColour)),
      condition_(std::move(condition))
{
    connect(code_, &CodeLabel::colourDragRequested, this, &ColourTransfer::dragColour);
    code_->installEventFilter(this);
    // The window's own fields would take a dragged code as typed text
    // ("60#"); the colour is for other programs, so they refuse it.
    for (QLineEdit *field : code_->window()->findChildren<QLineEdit *>())
        field->installEventFilter(this);
    // A colour dropped onto the code gives its inks (the fields already make
    // the window a drop target, so this costs nothing at start-up).
    code_->setAcceptDrops(true);
}

bool ColourTransfer::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    if (watched == code_)
        return takeDrop(drop);
    if (IsOwnDrag(drop->mimeData())) {
        event->ignore();
        return true;
    }
    return false;
}

void ColourTransfer::dragColour()
{
    const std::optional<Rgb8> screen = screenColour_();
    if (!screen)
        return;
    const QColor colour(screen->r, screen->g, screen->b);
    emit dragStarting();
    QPixmap swatch(24, 24);
    swatch.fill(colour);
    QPainter(&swatch).drawRect(0, 0, 23, 23); // an edge, so that it shows on any background
    auto *drag = new QDrag(code_);
    drag->setMimeData(ColourMimeData(colour));
    drag->setPixmap(swatch);
    drag->setHotSpot(QPoint(12, 12));
    MarkAsOwnDrag(drag->mimeData());
    drag->exec(Qt::CopyAction);
}

bool ColourTransfer::pasteInks(InkSource source)
{
    const auto code = ColourCodeIn(QGuiApplication::clipboard()->mimeData());
    return code && takeInksFor(*code, source);
}

// A colour from another program; the code's own colour, dragged and let go
// on it, is no change and is refused.
bool ColourTransfer::takeDrop(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const auto code = IsOwnDrag(data) ? std::nullopt : ColourCodeIn(data);
    // Copied, never moved: the text stays where it was dragged from.
    if (!code || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    if (event->type() != QEvent::Drop) {
        event->accept();
        return true;
    }
    if (!takeInksFor(*code, InkSource::Print)) {
        event->ignore();
        return true;
    }
    event->accept();
    emit dropped(code_->mapToGlobal(event->position().toPoint()));
    return true;
}

bool ColourTransfer::takeInksFor(const ColourCodeRead &code, InkSource source)
{
    const std::optional<PastedInks> pasted =
        InksForCode(code.colour, source, condition_(), code.lab);
    if (!pasted)
        return false; // the window goes on as it was
    emit inksChosen(*pasted, code.alpha);
    return true;
}
