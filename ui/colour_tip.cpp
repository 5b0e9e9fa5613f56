#include "colour_tip.h"

#include "colour_details.h"
#include "contrast.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

namespace {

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

Swatch::Swatch(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kSize, kSize);
}

void Swatch::setColour(const QColor &colour)
{
    colour_ = colour;
    update();
}

// The paper's frame around the colour, if any.
QMargins Swatch::paperMargins() const
{
    const int width = paper_.isValid() ? kPaperWidth : 0;
    return {width, width, width, width};
}

void Swatch::setPaper(const QColor &paper)
{
    if (paper == paper_)
        return;
    paper_ = paper;
    setFixedSize(QSize(kSize, kSize).grownBy(paperMargins()));
    update();
}

QRect Swatch::colourArea() const
{
    return rect().marginsRemoved(paperMargins());
}

void Swatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (paper_.isValid())
        painter.fillRect(rect(), paper_);
    painter.fillRect(colourArea(), colour_);
}

ColourTip::ColourTip(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), screenSwatch_(new Swatch(this)),
      printedSwatch_(new Swatch(this)), targetSwatch_(new Swatch(this)),
      screenText_(new QLabel(this)), printedText_(new QLabel(this)), targetText_(new QLabel(this))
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
    layout->addWidget(targetSwatch_, 1, 0, Qt::AlignTop);
    layout->addWidget(targetText_, 1, 1);
    layout->addWidget(printedSwatch_, 2, 0, Qt::AlignTop);
    layout->addWidget(printedText_, 2, 1);
    targetSwatch_->hide();
    targetText_->hide();
}

namespace {

QColor ToQColor(const std::optional<Rgb8> &colour)
{
    return colour ? QColor(colour->r, colour->g, colour->b) : QColor();
}

} // namespace

void ColourTip::showDetails(const ColourDetails &details)
{
    const bool colour = details.screen.has_value();
    screenSwatch_->setColour(ToQColor(details.screen));
    screenSwatch_->setVisible(colour);
    screenText_->setText(QString::fromStdString(details.screenLines()));
    printedSwatch_->setColour(ToQColor(details.printed));
    printedSwatch_->setPaper(ToQColor(details.paper));
    printedSwatch_->setVisible(colour && details.printed.has_value());
    printedText_->setText(QString::fromStdString(details.printedLines()));
    printedText_->setVisible(colour);
    const bool target = colour && details.target.has_value();
    targetSwatch_->setColour(ToQColor(details.target));
    targetSwatch_->setVisible(target);
    targetText_->setText(QString::fromStdString(details.targetLines()));
    targetText_->setVisible(target);
    const QString text = QString::fromStdString(details.text());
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

namespace {

Rgb8 ToRgb8(const QColor &colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

QColor ColourTip::swatchBorder() const
{
    const QColor background = palette().color(backgroundRole());
    const QColor text = palette().color(foregroundRole());
    if (ContrastRatio(ToRgb8(text), ToRgb8(background)) >= 3)
        return text;
    return ContrastRatio(Rgb8{0, 0, 0}, ToRgb8(background)) >=
                   ContrastRatio(Rgb8{255, 255, 255}, ToRgb8(background))
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

// A swatch as dark or as light as the tip (K 100 on a dark tip) would
// otherwise have no edge.
void ColourTip::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(swatchBorder(), 1));
    painter.setBrush(Qt::NoBrush);
    for (const Swatch *swatch : {screenSwatch_, targetSwatch_, printedSwatch_})
        if (swatch->isVisible())
            painter.drawRect(swatch->geometry().adjusted(-1, -1, 0, 0));
}
