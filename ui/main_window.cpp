#include "main_window.h"

#include "code_accessible.h"
#include "code_details.h"
#include "code_keys.h"

#include <QFont>
#include <QShortcut>
#include <QStringList>

Tform1 *form1 = nullptr;

Tform1::Tform1(QWidget *parent) : QWidget(parent), codeDetails_(nullptr)
{
    CodeAccessible::install(); // before the code label exists, or Qt hands out its own
    setupUi(this);
    // A fixed, single-border window: it can be minimised but not maximised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    applyFonts();
    for (QLabel *label : std::initializer_list<QLabel *>{Label1, Label2, Label3, Label4, Label5})
        label->adjustSize();
    scrollArea->trackControls();

    connect(Edit1, &QLineEdit::textChanged, this, &Tform1::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &Tform1::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &Tform1::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &Tform1::Edit4Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &Tform1::CheckBox1Click);
    codeDetails_ = new CodeDetails(Label5, *this, this);
    connect(Label5, &QWidget::customContextMenuRequested, codeDetails_, &CodeDetails::showMenu);
    connectCodeKeys();
}

// The code by keyboard, outside the tab chain: window-wide keys to copy it
// and to focus it; focused, it shows its details until Escape or the focus
// moves on.
void Tform1::connectCodeKeys()
{
    new QShortcut(CodeKeys::CopyCode(), this, [this] { Label5->copyCode(); });
    new QShortcut(CodeKeys::FocusCode(), this, [this] { Label5->takeKeyboardFocus(); });
    connect(Label5, &CodeLabel::keyboardFocusEntered, codeDetails_,
            &CodeDetails::showDetailsForFocus);
    connect(Label5, &CodeLabel::focusLeft, codeDetails_, &CodeDetails::hideDetails);
    connect(Label5, &CodeLabel::escapePressed, codeDetails_, &CodeDetails::hideDetails);
    connect(Label5, &CodeLabel::codeCopied, this, [this] { AnnounceCodeCopied(Label5); });
    // Ctrl+V on the focused code, the code's menu and a drop on the code.
    connect(Label5, &CodeLabel::pasteRequested, codeDetails_,
            [this] { codeDetails_->pasteInks(InkSource::Print); });
    connect(codeDetails_, &CodeDetails::inksChosen, this, &Tform1::setInks);
}

void Tform1::setInks(InkMix inks)
{
    settingInks_ = true;
    const int values[] = {inks.c, inks.m, inks.y, inks.k};
    QLineEdit *const fields[] = {Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QString::number(values[i])); // each field keeps it in its undo history
    UpdateColor(*this);
    settingInks_ = false;
}

// Designer stores fonts in points; the window is drawn in pixel heights
// (11 px for the window, 21 px for the code), so they are set here. Where the
// classic faces are missing, Liberation Sans has Arial's metrics.
void Tform1::applyFonts()
{
    QFont windowFont = font();
    windowFont.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"});
    windowFont.setPixelSize(11);
    setFont(windowFont);

    QFont codeFont = font();
    codeFont.setFamilies({"Arial", "Liberation Sans"});
    codeFont.setPixelSize(21);
    Label5->setFont(codeFont);
}

std::string Tform1::FieldText(Ink ink) const
{
    return fieldFor(ink)->text().toStdString();
}

bool Tform1::SafeColorsChecked() const
{
    return CheckBox1->isChecked();
}

void Tform1::SetResultCaption(const std::string &caption)
{
    const QString text = QString::fromStdString(caption);
    if (Label5->text() != text) {
        Label5->setText(text);
        Label5->adjustSize(); // grows and shrinks to the right, like every label here
        if (!settingInks_)
            AnnounceCodeChange(Label5);
    }
    codeDetails_->refresh();
}

void Tform1::SetResultColour(const std::optional<ShownColour> &colour)
{
    codeDetails_->setColour(colour);
}

const QLineEdit *Tform1::fieldFor(Ink ink) const
{
    switch (ink) {
    case Ink::Cyan:
        return Edit1;
    case Ink::Magenta:
        return Edit2;
    case Ink::Yellow:
        return Edit3;
    case Ink::Black:
        break;
    }
    return Edit4;
}

void Tform1::Edit1Change()
{
    if (!settingInks_)
        UpdateColor(*form1);
}
void Tform1::Edit2Change()
{
    if (!settingInks_)
        UpdateColor(*form1);
}
void Tform1::Edit3Change()
{
    if (!settingInks_)
        UpdateColor(*form1);
}
void Tform1::Edit4Change()
{
    if (!settingInks_)
        UpdateColor(*form1);
}
void Tform1::CheckBox1Click()
{
    UpdateColor(*form1);
}
