// A window that takes one drop and says what it got, as any Qt program that
// accepts colours reads them, then ends. For the end-to-end tests of dragging
// the code out of Huebox into another program.
// Prints, on standard output:
//   format NAME            for each format offered
//   colour #rrggbb         what QMimeData::colorData() gives ("invalid" if nothing)
//   text TEXT              what QMimeData::text() gives
// Qt itself warns "Invalid color format" on standard error when what came
// under application/x-color is not the 8-byte 16-bit RGBA (and then reads it
// as a colour's name if it can).
#include <QApplication>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <cstdio>

namespace {

class DropTarget : public QWidget
{
  public:
    DropTarget()
    {
        setWindowTitle("Colour drop receiver");
        setAcceptDrops(true);
        setFixedSize(200, 120);
        // A plain colour the test can find on a screenshot.
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0, 0x80, 0x80));
        setPalette(palette);
        setAutoFillBackground(true);
    }

  protected:
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }

    void dropEvent(QDropEvent *event) override
    {
        const QMimeData *data = event->mimeData();
        for (const QString &format : data->formats())
            std::printf("format %s\n", qPrintable(format));
        const QColor colour = qvariant_cast<QColor>(data->colorData());
        std::printf("colour %s\n", colour.isValid() ? qPrintable(colour.name()) : "invalid");
        std::printf("text %s\n", qPrintable(data->text()));
        std::fflush(stdout);
        event->acceptProposedAction();
        QApplication::quit();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DropTarget target;
    target.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
