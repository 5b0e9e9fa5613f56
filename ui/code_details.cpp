#include "code_details.h"

#include "channels.h"
#include "code_label.h"
#include "colour_tip.h"
#include "integer_syntax.h"
#include "read_percent.h"

#include <QActionGroup>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace {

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

} // namespace

CodeDetails::CodeDetails(CodeLabel *code, const ColourForm &form, QObject *parent)
    : QObject(parent), code_(code), form_(form)
{
    code_->installEventFilter(this);
    connect(code_, &CodeLabel::colourDragRequested, this, &CodeDetails::DragColour);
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

QColor CodeDetails::PrintedColourOf(InkMix mix) const
{
    const Rgb8 printed = PrintedColour(condition_, mix);
    std::int32_t rgb[3] = {printed.r, printed.g, printed.b};
    if (form_.SafeColorsChecked())
        for (std::int32_t &channel : rgb)
            SnapToSafe(channel);
    return QColor(rgb[0], rgb[1], rgb[2]);
}

void CodeDetails::FillTip()
{
    const Inks inks = ReadInks();
    const QColor screen = ScreenColour();
    if (inks.mix && screen.isValid())
        tip_->ShowColours(screen, PrintedColourOf(*inks.mix), ConditionText(condition_));
    else
        tip_->ShowMissing(inks.missing);
}

bool CodeDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != code_)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip: {
        if (!tip_)
            tip_ = new ColourTip(code_->window());
        FillTip();
        // Below and to the right of the pointer, as Qt places its tooltips.
        tip_->move(static_cast<QHelpEvent *>(event)->globalPos() + QPoint(2, 16));
        tip_->show();
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        if (tip_)
            tip_->hide();
        break;
    default:
        break;
    }
    return false;
}

ColourTip *CodeDetails::tip() const
{
    return tip_;
}

void CodeDetails::Refresh()
{
    if (tip_ && tip_->isVisible())
        FillTip();
}

void CodeDetails::setCondition(PrintCondition condition)
{
    condition_ = condition;
    Refresh();
}

void CodeDetails::ShowMenu(const QPoint &position)
{
    if (tip_)
        tip_->hide();
    auto *menu = new QMenu(code_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QColor screen = ScreenColour();
    const Inks inks = ReadInks();
    const bool colour = screen.isValid() && inks.mix.has_value();

    const QString code = code_->text();
    menu->addAction(tr("&Copy"), [code] { Copy(code); })->setEnabled(colour);
    menu->addAction(tr("Copy &without \"#\""), [code] { Copy(code.mid(1)); })->setEnabled(colour);
    menu->addAction(tr("Copy as &rgb(r, g, b)"), [screen] { Copy(RgbText(screen)); })
        ->setEnabled(colour);
    QAction *printed = menu->addAction(tr("Copy the &printed code"));
    printed->setEnabled(colour);
    if (colour) {
        const InkMix mix = *inks.mix;
        connect(printed, &QAction::triggered, this, [this, mix] { Copy(PrintedColourOf(mix).name()); });
    }

    QMenu *conditions = menu->addMenu(tr("Print &condition"));
    auto *group = new QActionGroup(conditions);
    for (const PrintConditionInfo &info : PrintConditions) {
        QAction *entry = conditions->addAction(ConditionText(info.condition));
        entry->setCheckable(true);
        entry->setChecked(info.condition == condition_);
        group->addAction(entry);
        const PrintCondition condition = info.condition;
        connect(entry, &QAction::triggered, this, [this, condition] { setCondition(condition); });
    }
    menu->popup(code_->mapToGlobal(position));
}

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
    if (tip_)
        tip_->hide();
    QPixmap swatch(24, 24);
    swatch.fill(colour);
    QPainter(&swatch).drawRect(0, 0, 23, 23); // an edge, so that it shows on any background
    auto *drag = new QDrag(code_);
    drag->setMimeData(ColourMimeData(colour));
    drag->setPixmap(swatch);
    drag->setHotSpot(QPoint(12, 12));
    drag->exec(Qt::CopyAction);
}
