#include "colour_mime.h"

#include "colour_code.h"
#include "written_code.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMimeData>
#include <QRgba64>

#include <cstring>

namespace {

constexpr char kOwnDragFormat[] = "application/x-huebox-code-drag";

QByteArray OwnDragMark()
{
    return QByteArray::number(QCoreApplication::applicationPid());
}

Rgb8 ToRgb8(const QColor &colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

// The colour goes as a QColor, not as bytes of our own. On X11 Qt renders it
// under application/x-color as the 16-bit RGBA that GTK colour buttons and Qt
// programs read (raw bytes set here would be taken for a colour's name and
// arrive as black). On Wayland Qt writes the colour's name there, whatever is
// set: Qt programs read it back, GTK's colour buttons cannot. The text serves
// everything else.
QMimeData *ColourMimeData(const QColor &colour)
{
    auto *data = new QMimeData;
    data->setColorData(colour);
    data->setText(QString::fromStdString(CodeOf(ToRgb8(colour))));
    return data;
}

std::optional<ColourCodeRead> ColourCodeIn(const QMimeData *data)
{
    if (!data)
        return std::nullopt;
    // A code as text first: what a drag of a colour usually carries too, and
    // reading application/x-color from another program makes Qt warn ("Invalid
    // color format") whenever it is not GTK's eight bytes.
    if (data->hasText())
        if (const auto code = ReadColourCodeWithAlpha(data->text().trimmed().toStdString()))
            return code;
    if (!data->hasColor())
        return std::nullopt;
    const auto read = [](Rgb8 colour) {
        ColourCodeRead code;
        code.colour = colour;
        return code;
    };
    const QColor colour = qvariant_cast<QColor>(data->colorData());
    if (colour.isValid())
        return read(ToRgb8(colour)); // any alpha dropped
    // Where the bytes come as they are: GTK's four 16-bit channels (red,
    // green, blue, alpha, in the machine's order) or a colour's name (Qt on
    // Wayland).
    const QByteArray bytes = data->data(QStringLiteral("application/x-color"));
    if (bytes.size() == 8) {
        quint16 channels[4];
        std::memcpy(channels, bytes.constData(), sizeof channels);
        return read(ToRgb8(QColor::fromRgba64(channels[0], channels[1], channels[2])));
    }
    return ReadColourCodeWithAlpha(bytes.trimmed().toStdString());
}

void MarkAsOwnDrag(QMimeData *data)
{
    data->setData(kOwnDragFormat, OwnDragMark());
}

bool IsOwnDrag(const QMimeData *data)
{
    return data->hasFormat(kOwnDragFormat) && data->data(kOwnDragFormat) == OwnDragMark();
}
