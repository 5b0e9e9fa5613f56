// The least a Qt 6 program showing the same widgets has to do: one window
// with four labels and four fields, a large label and a check box in a scroll
// area, written plainly, with no icon, no form and no logic. Stops after its
// first frame, like startup_huebox.
#include "first_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Huebox");
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    layout->addWidget(area);
    auto *client = new QWidget;
    client->resize(201, 68);
    const char *const letters[] = {"C", "M", "Y", "K"};
    for (int i = 0; i < 4; ++i) {
        (new QLabel(letters[i], client))->move(8 + 48 * i, 0);
        auto *field = new QLineEdit(client);
        field->setGeometry(8 + 48 * i, 16, 33, 21);
        field->setMaxLength(3);
    }
    auto *code = new QLabel("#------", client);
    code->move(8, 40);
    QFont codeFont = code->font();
    codeFont.setPixelSize(21);
    code->setFont(codeFont);
    code->adjustSize();
    (new QCheckBox("safe colors", client))->setGeometry(104, 48, 97, 17);
    area->setWidget(client);
    window.setFixedSize(192, 82);
    window.show();
    QuitAfterFirstFrame(window);
    return QApplication::exec();
}
