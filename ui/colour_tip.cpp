#include "colour_tip.h"

#include "contrast.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace {

// Two decimals, rounded down, so that a colour never seems to reach a
// threshold such as 4.5:1 that it misses.
QString Ratio(double ratio)
{
    return QString::number(std::floor(ratio * 100) / 100, 'f', 2) + ":1";
}

// Qt would present the tip as a plain frame without a name; screen readers
// look for a tool tip that says what it shows.
class ColourTipAccessible : public QAccessibleWidget
{
  public:
    explicit ColourTipAccessible(ColourTip *tip) : QAccessibleWidget(tip, QAccessible::ToolTip) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const ColourTip *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *ColourTipAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ColourTip") && object && object->isWidgetType())
        return new ColourTipAccessible(static_cast<ColourTip *>(object));
    return nullptr;
}

} // namespace

QString ColourDetails::screenLines() const
{
    if (!screen.isValid())
        return missing;
    const auto contrast = [&](Qt::GlobalColor against) {
        const QColor other(against);
        return Ratio(ContrastRatio(screen.red(), screen.green(), screen.blue(), other.red(),
                                   other.green(), other.blue()));
    };
    return ColourTip::tr("%1 on screen, rgb(%2, %3, %4)\ncontrast %5 with white, %6 with black")
        .arg(screen.name())
        .arg(screen.red())
        .arg(screen.green())
        .arg(screen.blue())
        .arg(contrast(Qt::white), contrast(Qt::black));
}

// What is called printed is the printed colour itself; its web-safe
// neighbour, when asked for, is named as such.
// The inks' total against the condition's limit, then how they print; after
// a paste, last, how far that is from the pasted code.
QString ColourDetails::printedLines() const
{
    if (!screen.isValid())
        return {};
    QString lines = ColourTip::tr("total ink %1 % (limit %2 %)").arg(inkTotal).arg(inkLimit);
    if (inkTotal > inkLimit)
        lines += ColourTip::tr(": over the limit");
    lines += "\n";
    if (!printed.isValid())
        lines += ColourTip::tr("printed colour on %1 unavailable: %2").arg(condition, printError);
    else
        lines += ColourTip::tr("%1 as printed on %2").arg(printed.name(), condition);
    if (printed.isValid() && printedSafe.isValid())
        lines += "\n" + ColourTip::tr("nearest web-safe: %1").arg(printedSafe.name());
    if (!pasted.isEmpty())
        lines += "\n" + pasted;
    return lines;
}

QString ColourDetails::text() const
{
    const QString printedPart = printedLines();
    return printedPart.isEmpty() ? screenLines() : screenLines() + "\n" + printedPart;
}

Swatch::Swatch(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
}

void Swatch::setColour(const QColor &colour)
{
    colour_ = colour;
    update();
}

void Swatch::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), colour_);
}

ColourTip::ColourTip(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget),
      screenSwatch_(new Swatch(this)), printedSwatch_(new Swatch(this)),
      screenText_(new QLabel(this)), printedText_(new QLabel(this))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ColourTipAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName("colourTip");
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setHorizontalSpacing(8);
    layout->addWidget(screenSwatch_, 0, 0, Qt::AlignTop);
    layout->addWidget(screenText_, 0, 1);
    layout->addWidget(printedSwatch_, 1, 0, Qt::AlignTop);
    layout->addWidget(printedText_, 1, 1);
}

void ColourTip::Show(const ColourDetails &details)
{
    const bool colour = details.screen.isValid();
    screenSwatch_->setColour(details.screen);
    screenSwatch_->setVisible(colour);
    screenText_->setText(details.screenLines());
    printedSwatch_->setColour(details.printed);
    printedSwatch_->setVisible(colour && details.printed.isValid());
    printedText_->setText(details.printedLines());
    printedText_->setVisible(colour);
    const QString text = details.text();
    if (text != text_) {
        text_ = text;
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    adjustSize();
}

void ColourTip::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    emit pointerEntered();
}

void ColourTip::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    emit pointerLeft();
}
