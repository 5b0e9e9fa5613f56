#pragma once

// The least a Qt 6 program showing Huebox's widgets has to do: one window with
// four letters and four fields, a large label and a check box in a scroll
// area, written plainly, with no form, no icon and no colour logic. The
// benchmarks measure Huebox against it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

struct ReferenceWindow
{
    QWidget window;
    QLineEdit *fields[4] = {};
    QLabel *code = nullptr;

    ReferenceWindow()
    {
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
            fields[i] = new QLineEdit(client);
            fields[i]->setGeometry(8 + 48 * i, 16, 33, 21);
            fields[i]->setMaxLength(3);
        }
        code = new QLabel("#------", client);
        code->move(8, 40);
        QFont codeFont = code->font();
        codeFont.setPixelSize(21);
        code->setFont(codeFont);
        code->adjustSize();
        (new QCheckBox("safe colors", client))->setGeometry(104, 48, 97, 17);
        area->setWidget(client);
        window.setFixedSize(192, 82);
    }
};
