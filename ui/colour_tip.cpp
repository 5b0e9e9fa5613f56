#include "colour_tip.h"

#include "contrast.h"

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

void Swatch::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), colour_);
}

ColourTip::ColourTip(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget),
      screenSwatch_(new Swatch(this)), printedSwatch_(new Swatch(this)),
      screenText_(new QLabel(this)), printedText_(new QLabel(this))
{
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

void ColourTip::ShowColours(const QColor &screen, const QColor &printed,
                            const QString &condition)
{
    screenSwatch_->setColour(screen);
    printedSwatch_->setColour(printed);
    const auto contrast = [&](Qt::GlobalColor against) {
        const QColor other(against);
        return Ratio(ContrastRatio(screen.red(), screen.green(), screen.blue(), other.red(),
                                   other.green(), other.blue()));
    };
    screenText_->setText(tr("%1 on screen, rgb(%2, %3, %4)\ncontrast %5 with white, %6 with black")
                             .arg(screen.name())
                             .arg(screen.red())
                             .arg(screen.green())
                             .arg(screen.blue())
                             .arg(contrast(Qt::white), contrast(Qt::black)));
    printedText_->setText(tr("%1 as printed on %2").arg(printed.name(), condition));
    screenSwatch_->show();
    printedSwatch_->show();
    printedText_->show();
    adjustSize();
}

void ColourTip::ShowMissing(const QString &what)
{
    screenSwatch_->hide();
    printedSwatch_->hide();
    printedText_->hide();
    screenText_->setText(what);
    adjustSize();
}

QString ColourTip::text() const
{
    return printedText_->isHidden() ? screenText_->text()
                                    : screenText_->text() + "\n" + printedText_->text();
}
