#include "code_details.h"

#include "application_event_watch.h"
#include "channels.h"
#include "code_accessible.h"
#include "code_keys.h"
#include "code_label.h"
#include "colour_code.h"
#include "colour_tip.h"
#include "integer_syntax.h"
#include "menu_mnemonics.h"
#include "printed_inks.h"
#include "read_percent.h"
#include "screen_inks.h"
#include "tip_placement.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

// Marks a drag that starts on the code, for the window to know its own; it
// carries the process, so that a drag from another Huebox is not taken for
// one's own.
constexpr char kOwnDragFormat[] = "application/x-huebox-code-drag";

QByteArray OwnDragMark()
{
    return QByteArray::number(QCoreApplication::applicationPid());
}

bool IsOwnDrag(const QMimeData *data)
{
    return data->hasFormat(kOwnDragFormat) && data->data(kOwnDragFormat) == OwnDragMark();
}

const char *const kInkLetters[] = {"C", "M", "Y", "K"};

void Copy(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString RgbText(const QColor &colour)
{
    return QString("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString ConditionText(PrintCondition condition)
{
    return QString::fromUtf8(InfoFor(condition).menuLabel.data(),
                             static_cast<int>(InfoFor(condition).menuLabel.size()));
}

QString DeltaEText(double deltaE)
{
    return QString::number(deltaE, 'f', 1);
}

QString InksText(InkMix inks)
{
    return QString("C %1, M %2, Y %3, K %4").arg(inks.c).arg(inks.m).arg(inks.y).arg(inks.k);
}

QRect GlobalRect(const QWidget *widget) // of a widget inside a window
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

CodeDetails::CodeDetails(CodeLabel *code, const ColourForm &form, QObject *parent)
    : QObject(parent), code_(code), form_(form)
{
    code_->installEventFilter(this);
    connect(code_, &CodeLabel::colourDragRequested, this, &CodeDetails::DragColour);
    // The window's own fields would take a dragged code as typed text
    // ("60#"); the colour is for other programs, so they refuse it.
    for (QLineEdit *field : code_->window()->findChildren<QLineEdit *>())
        field->installEventFilter(this);
    // A colour dropped onto the code gives its inks (the fields already make
    // the window a drop target, so this costs nothing at start-up).
    code_->setAcceptDrops(true);
}

// The fields read as the colour update reads them, but without touching its
// flag: this only looks.
CodeDetails::Inks CodeDetails::ReadInks() const
{
    QStringList empty, unusable;
    std::int32_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string text = form_.FieldText(static_cast<Ink>(i));
        const auto value = ParseInteger(text);
        if (value && IsPercent(*value))
            values[i] = *value;
        else
            (text.empty() ? empty : unusable) << kInkLetters[i];
    }
    Inks inks;
    if (empty.isEmpty() && unusable.isEmpty()) {
        inks.mix = InkMix{static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
                          static_cast<std::uint8_t>(values[2]), static_cast<std::uint8_t>(values[3])};
        return inks;
    }
    const auto list = [](const QStringList &letters) {
        return letters.size() == 1 ? letters.front()
                                   : letters.mid(0, letters.size() - 1).join(", ") + tr(" and ") +
                                         letters.back();
    };
    QStringList parts;
    if (!empty.isEmpty())
        parts << (empty.size() == 1 ? tr("%1 is empty") : tr("%1 are empty")).arg(list(empty));
    if (!unusable.isEmpty())
        parts << (unusable.size() == 1 ? tr("%1 is not a whole number from 0 to 100")
                                       : tr("%1 are not whole numbers from 0 to 100"))
                     .arg(list(unusable));
    inks.missing = tr("No colour yet: %1.").arg(parts.join(tr("; ")));
    return inks;
}

QColor CodeDetails::ScreenColour() const
{
    return QColor(code_->text()); // invalid while the placeholder shows
}

// The one place the window asks the print library; whatever it throws stops
// here, so that the window goes on without the printed colour.
ColourDetails CodeDetails::Details() const
{
    ColourDetails details;
    const Inks inks = ReadInks();
    const QColor screen = ScreenColour();
    if (!inks.mix || !screen.isValid()) {
        details.missing = inks.missing;
        return details;
    }
    details.screen = screen;
    details.condition = ConditionText(condition_);
    details.inkTotal = inks.mix->c + inks.mix->m + inks.mix->y + inks.mix->k;
    details.inkLimit = InfoFor(condition_).inkLimit;
    if (pasted_ && pasted_->inks == *inks.mix && pasted_->condition == condition_)
        details.pasted = pasted_->line;
    try {
        const Rgb8 printed = printedColourSource_(condition_, *inks.mix);
        details.printed = QColor(printed.r, printed.g, printed.b);
    } catch (const std::exception &error) {
        details.printError = QString::fromLocal8Bit(error.what());
    } catch (...) {
        details.printError = tr("the print library failed");
    }
    if (details.printed.isValid() && form_.SafeColorsChecked()) {
        std::int32_t rgb[3] = {details.printed.red(), details.printed.green(), details.printed.blue()};
        for (std::int32_t &channel : rgb)
            SnapToSafe(channel);
        details.printedSafe = QColor(rgb[0], rgb[1], rgb[2]);
    }
    return details;
}

QString CodeDetails::DetailsText() const
{
    return Details().text();
}

bool CodeDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != code_) {
        const auto type = event->type();
        if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
            IsOwnDrag(static_cast<QDropEvent *>(event)->mimeData())) {
            event->ignore();
            return true;
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return TakeDrop(static_cast<QDropEvent *>(event));
    case QEvent::ToolTip:
        if (!dismissed_)
            ShowDetails(static_cast<QHelpEvent *>(event)->globalPos());
        return true;
    case QEvent::Enter:
        if (grace_)
            grace_->stop();
        break;
    case QEvent::Leave:
        dismissed_ = false;
        PointerLeft();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        HideDetails();
        break;
    default:
        break;
    }
    return false;
}

void CodeDetails::ShowDetails(std::optional<QPoint> pointer)
{
    if (!tip_) {
        tip_ = new ColourTip(code_->window());
        connect(tip_, &ColourTip::pointerEntered, this, [this] {
            if (grace_)
                grace_->stop();
        });
        connect(tip_, &ColourTip::pointerLeft, this, &CodeDetails::PointerLeft);
    }
    tip_->Show(Details());
    if (tip_->isVisible())
        return; // it stays where it is while the pointer moves on the code
    pointer_ = pointer;
    PositionTip();
    tip_->show();
    // Escape closes the details wherever the keyboard focus is.
    if (!escapeWatch_)
        escapeWatch_ = new ApplicationEventWatch(
            [this](QObject *, QEvent *event) {
                if (event->type() != QEvent::KeyPress ||
                    static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
                    return false;
                dismissed_ = code_->underMouse();
                HideDetails();
                return true;
            },
            this);
    escapeWatch_->Start();
}

void CodeDetails::PositionTip()
{
    tip_->adjustSize();
    tip_->winId(); // the window system's frame around it, if any, counts too
    const QSize tipSize = tip_->size().grownBy(tip_->windowHandle()->frameMargins());
    const QRect code = GlobalRect(code_);
    QScreen *screen = QGuiApplication::screenAt(pointer_.value_or(code.center()));
    if (!screen)
        screen = code_->screen();
    // Beside the whole window, title bar and borders included; move() places
    // a window's frame.
    tip_->move(PlaceTip(tipSize, code, code_->window()->frameGeometry(),
                        screen->availableGeometry(), pointer_));
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        AskCompositorToPlaceTip();
}

// On Wayland only the compositor knows where the window is; Qt (from 6.8)
// passes these to it for a popup. Below the window, else flipped above it;
// slid sideways only, never up over the window and the pointer (Qt's own
// default would slide it there near the bottom).
void CodeDetails::AskCompositorToPlaceTip()
{
    const QRect anchor(QPoint(0, 0), code_->window()->size());
    QWindow *popup = tip_->windowHandle();
    popup->setProperty("_q_waylandPopupAnchorRect", anchor);
    popup->setProperty("_q_waylandPopupAnchor", QVariant::fromValue(Qt::Edges(Qt::BottomEdge | Qt::LeftEdge)));
    popup->setProperty("_q_waylandPopupGravity", QVariant::fromValue(Qt::Edges(Qt::BottomEdge | Qt::RightEdge)));
    constexpr unsigned kSlideX = 1, kFlipY = 8; // xdg_positioner's constraint adjustments
    popup->setProperty("_q_waylandPopupConstraintAdjustment", kSlideX | kFlipY);
}

void CodeDetails::ShowDetailsForFocus()
{
    const bool open = tip_ && tip_->isVisible();
    ShowDetails(std::nullopt);
    forFocus_ = true;
    if (open && pointer_) { // opened for the pointer: move next to the code for the focus
        pointer_.reset();
        PositionTip();
    }
}

void CodeDetails::HideDetails()
{
    forFocus_ = false;
    if (escapeWatch_)
        escapeWatch_->Stop();
    if (grace_)
        grace_->stop();
    if (tip_)
        tip_->hide();
}

// The pointer has left the code or the tip: the tip waits a moment for it to
// arrive on the other, then closes unless it has.
void CodeDetails::PointerLeft()
{
    if (!tip_ || !tip_->isVisible() || forFocus_)
        return;
    if (!grace_) {
        grace_ = new QTimer(this);
        grace_->setSingleShot(true);
        grace_->setInterval(kGraceMilliseconds);
        connect(grace_, &QTimer::timeout, this, &CodeDetails::HideUnlessPointed);
    }
    grace_->start();
}

void CodeDetails::HideUnlessPointed()
{
    if (forFocus_ || code_->underMouse() || (tip_ && tip_->underMouse()))
        return;
    if (PointerOnTheWay()) { // however slowly it goes
        grace_->start();
        return;
    }
    HideDetails();
}

// The pointer is in the strip between the code and the tip. X11 tells where
// the pointer is anywhere, over the title bar too; elsewhere (Wayland) the
// position is only known while the pointer is over the window.
bool CodeDetails::PointerOnTheWay() const
{
    const bool knownEverywhere = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!tip_ || !(knownEverywhere || code_->window()->underMouse()))
        return false;
    const QRect code = GlobalRect(code_);
    const QRect tip = tip_->frameGeometry();
    const bool stacked = code.left() <= tip.right() && tip.left() <= code.right();
    const QRect between =
        stacked ? QRect(QPoint(std::max(code.left(), tip.left()), std::min(code.top(), tip.top())),
                        QPoint(std::min(code.right(), tip.right()), std::max(code.bottom(), tip.bottom())))
                : QRect(QPoint(std::min(code.left(), tip.left()), std::max(code.top(), tip.top())),
                        QPoint(std::max(code.right(), tip.right()), std::min(code.bottom(), tip.bottom())));
    return between.contains(QCursor::pos(code_->screen()));
}

ColourTip *CodeDetails::tip() const
{
    return tip_;
}

void CodeDetails::Refresh()
{
    if (tip_ && tip_->isVisible()) {
        tip_->Show(Details());
        PositionTip(); // it may have grown
    }
}

void CodeDetails::setCondition(PrintCondition condition)
{
    condition_ = condition;
    Refresh();
}

void CodeDetails::ShowMenu(const QPoint &position)
{
    HideDetails();
    auto *menu = new QMenu(code_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const ColourDetails details = Details();
    const QColor screen = details.screen;
    const bool colour = screen.isValid();

    const QString code = code_->text();
    QAction *copyCode = menu->addAction(tr("&Copy"), [code] { Copy(code); });
    copyCode->setEnabled(colour);
    // The window's own key for the same copy, shown beside it.
    copyCode->setShortcut(CodeKeys::CopyCode());
    copyCode->setShortcutContext(Qt::WidgetShortcut);
    copyCode->setShortcutVisibleInContextMenu(true);
    menu->addAction(tr("Copy &without \"#\""), [code] { Copy(code.mid(1)); })->setEnabled(colour);
    menu->addAction(tr("Copy as &rgb(r, g, b)"), [screen] { Copy(RgbText(screen)); })
        ->setEnabled(colour);
    // What the tooltip calls printed, never its web-safe neighbour.
    const QColor printed = details.printed;
    QAction *copyPrinted = menu->addAction(tr("Copy the &printed code"), [printed] { Copy(printed.name()); });
    copyPrinted->setEnabled(printed.isValid());
    if (colour && !printed.isValid()) {
        copyPrinted->setText(tr("The &printed colour is unavailable"));
        copyPrinted->setToolTip(details.printError);
    }

    // Ctrl+V does the first while the code has the focus; the menu shows it.
    menu->addSeparator();
    const bool codeOnClipboard = ColourCodeIn(QGuiApplication::clipboard()->mimeData()).has_value();
    QAction *pasteInks = menu->addAction(tr("Paste &inks for a colour code"),
                                         [this] { PasteInks(InkSource::Print); });
    pasteInks->setEnabled(codeOnClipboard);
    pasteInks->setShortcut(CodeKeys::PasteInks());
    pasteInks->setShortcutContext(Qt::WidgetShortcut);
    pasteInks->setShortcutVisibleInContextMenu(true);
    menu->addAction(tr("Paste inks by the &screen formula"),
                    [this] { PasteInks(InkSource::ScreenFormula); })
        ->setEnabled(codeOnClipboard);
    menu->addSeparator();

    QMenu *conditions = menu->addMenu(tr("Print c&ondition"));
    auto *group = new QActionGroup(conditions);
    for (const PrintConditionInfo &info : PrintConditions) {
        QAction *entry = conditions->addAction(ConditionText(info.condition));
        entry->setCheckable(true);
        entry->setChecked(info.condition == condition_);
        group->addAction(entry);
        const PrintCondition condition = info.condition;
        connect(entry, &QAction::triggered, this, [this, condition] { setCondition(condition); });
    }
    GiveMnemonics(menu);
    menu->popup(code_->mapToGlobal(position));
}

// The colour goes as a QColor, not as bytes of our own. On X11 Qt renders it
// under application/x-color as the 16-bit RGBA that GTK colour buttons and Qt
// programs read (raw bytes set here would be taken for a colour's name and
// arrive as black). On Wayland Qt writes the colour's name there, whatever is
// set: Qt programs read it back, GTK's colour buttons cannot. The text serves
// everything else.
QMimeData *CodeDetails::ColourMimeData(const QColor &colour)
{
    auto *data = new QMimeData;
    data->setColorData(colour);
    data->setText(colour.name());
    return data;
}

void CodeDetails::DragColour()
{
    const QColor colour = ScreenColour();
    if (!colour.isValid())
        return;
    HideDetails();
    QPixmap swatch(24, 24);
    swatch.fill(colour);
    QPainter(&swatch).drawRect(0, 0, 23, 23); // an edge, so that it shows on any background
    auto *drag = new QDrag(code_);
    drag->setMimeData(ColourMimeData(colour));
    drag->setPixmap(swatch);
    drag->setHotSpot(QPoint(12, 12));
    drag->mimeData()->setData(kOwnDragFormat, OwnDragMark());
    drag->exec(Qt::CopyAction);
}

std::optional<QColor> CodeDetails::ColourCodeIn(const QMimeData *data)
{
    if (!data)
        return std::nullopt;
    // A code as text first: what a drag of a colour usually carries too, and
    // reading application/x-color from another program makes Qt warn ("Invalid
    // color format") whenever it is not GTK's eight bytes.
    if (data->hasText())
        if (const auto code = ReadColourCode(data->text().trimmed().toStdString()))
            return QColor(code->r, code->g, code->b);
    if (!data->hasColor())
        return std::nullopt;
    const QColor colour = qvariant_cast<QColor>(data->colorData());
    if (colour.isValid())
        return QColor(colour.red(), colour.green(), colour.blue()); // any alpha dropped
    // Where the bytes come as they are: GTK's four 16-bit channels (red,
    // green, blue, alpha, in the machine's order) or a colour's name (Qt on
    // Wayland).
    const QByteArray bytes = data->data(QStringLiteral("application/x-color"));
    if (bytes.size() == 8) {
        quint16 channels[4];
        std::memcpy(channels, bytes.constData(), sizeof channels);
        const QColor deep = QColor::fromRgba64(channels[0], channels[1], channels[2]);
        return QColor(deep.red(), deep.green(), deep.blue());
    }
    if (const auto code = ReadColourCode(bytes.trimmed().toStdString()))
        return QColor(code->r, code->g, code->b);
    return std::nullopt;
}

bool CodeDetails::PasteInks(InkSource source)
{
    const auto colour = ColourCodeIn(QGuiApplication::clipboard()->mimeData());
    if (!colour || !TakeInksFor(*colour, source))
        return false;
    code_->takeKeyboardFocus(); // its details show beside it
    return true;
}

// A colour from another program; the code's own colour, dragged and let go
// on it, is no change and is refused.
bool CodeDetails::TakeDrop(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const auto colour = IsOwnDrag(data) ? std::nullopt : ColourCodeIn(data);
    // Copied, never moved: the text stays where it was dragged from.
    if (!colour || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return true;
    }
    event->setDropAction(Qt::CopyAction);
    if (event->type() != QEvent::Drop) {
        event->accept();
        return true;
    }
    if (!TakeInksFor(*colour, InkSource::Print)) {
        event->ignore();
        return true;
    }
    event->accept();
    // As the tooltip shows them, for where the pointer let go (an open one
    // closes first, so that it moves there). On Wayland only while the window
    // is active: sway maps no popup for a window without the focus, though
    // Qt takes it for shown (and would then never show it again); there the
    // details, pasted code included, show on the next rest of the pointer or
    // F6.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!wayland || code_->window()->isActiveWindow()) {
        HideDetails();
        ShowDetails(code_->mapToGlobal(event->position().toPoint()));
    }
    return true;
}

// The inks for a code into the fields, and what the details will say of
// them; the print library is asked here, and whatever it throws stops here.
bool CodeDetails::TakeInksFor(const QColor &colour, InkSource source)
{
    const Rgb8 code{static_cast<std::uint8_t>(colour.red()),
                    static_cast<std::uint8_t>(colour.green()),
                    static_cast<std::uint8_t>(colour.blue())};
    const QString name = colour.name();
    InkMix inks{};
    QString line;
    try {
        if (source == InkSource::Print) {
            const PrintedInks found = FindPrintedInks(condition_, code);
            inks = found.inks;
            const std::string_view paper = InfoFor(condition_).paper;
            line = found.printable
                       ? tr("pasted %1: these inks print \u0394E00 %2 from it")
                             .arg(name, DeltaEText(found.deltaE))
                       : tr("pasted %1 does not print on %2\nthese are the nearest inks, \u0394E00 "
                            "%3 from it")
                             .arg(name,
                                  QString::fromUtf8(paper.data(), static_cast<int>(paper.size())),
                                  DeltaEText(found.deltaE));
        } else {
            inks = ScreenInksFor(code);
            line = tr("pasted %1 by the screen formula").arg(name);
            const LabColour printed = PrintedLab(condition_, inks.c, inks.m, inks.y, inks.k);
            line += tr("\nthese inks print \u0394E00 %1 from it")
                        .arg(DeltaEText(DeltaE2000(ScreenLab(code), printed)));
        }
    } catch (...) {
        if (source == InkSource::Print)
            return false; // the window goes on as it was
    }
    pasted_ = Pasted{inks, condition_, line};
    emit inksChosen(inks);
    AnnounceInksPasted(code_, tr("%1, code %2; %3")
                                  .arg(InksText(inks), code_->text(),
                                       QString(line).replace('\n', QLatin1String("; "))));
    return true;
}
