#include "main_window.h"

#include "code_accessible.h"
#include "code_details.h"
#include "code_keys.h"
#include "colour_mime.h"
#include "four_inks.h"
#include "ink_text.h"
#include "own_copy.h"
#include "written_inks.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <QShortcut>
#include <QStringList>

Tform1 *form1 = nullptr;

namespace {

// The main window is a plain QWidget, which Qt presents as a filler; as a
// frame, screen readers treat it as the window it is.
QAccessibleInterface *WindowAccessibleFactory(const QString &, QObject *object)
{
    if (object && object->metaObject() == &Tform1::staticMetaObject)
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

Tform1::Tform1(QWidget *parent) : QWidget(parent), codeDetails_(nullptr)
{
    CodeAccessible::install(); // before the code label exists, or Qt hands out its own
    static const bool windowAccessible = [] {
        QAccessible::installFactory(WindowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(windowAccessible);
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
    connect(Label5, &CodeLabel::keyboardMenuRequested, codeDetails_,
            &CodeDetails::showMenuByKeyboard);
    for (InkField *field : {Edit1, Edit2, Edit3, Edit4})
        field->setWindowActions([this](bool redo, bool act) { return undoPaste(redo, act); },
                                [this] { return pasteIntoFields(); });
    connectCodeKeys();
}

// The code by keyboard, outside the tab chain: window-wide keys to copy it
// and to focus it; focused, it shows its details until Escape or the focus
// moves on.
void Tform1::connectCodeKeys()
{
    new QShortcut(CodeKeys::CopyCode(), this, [this] { Label5->copyCode(); });
    new QShortcut(CodeKeys::FocusCode(), this, [this] { Label5->takeKeyboardFocus(); });
    new QShortcut(CodeKeys::ForgetTarget(), this, [this] { codeDetails_->forgetTarget(); });
    new QShortcut(CodeKeys::CopyInks(), this, [this] { copyInks(false); });
    new QShortcut(CodeKeys::CopyInksLettered(), this, [this] { copyInks(true); });
    connect(Label5, &CodeLabel::nothingToCopy, this, [this] {
        codeDetails_->say(tr("Nothing to copy: %1").arg(codeDetails_->detailsText()));
    });
    connect(Label5, &CodeLabel::focusKeyRepeated, this, [this] {
        codeDetails_->say(tr("The code has the focus already; Tab goes back to the fields"));
    });
    connect(Label5, &CodeLabel::undoRequested, this, [this](bool redo) {
        if (!undoPaste(redo, true))
            codeDetails_->say(
                redo ? tr("Nothing to redo here: only a paste of inks is redone on the code")
                     : tr("Nothing to undo here: only a paste of inks is undone on the code"));
    });
    connect(Label5, &CodeLabel::keyboardFocusEntered, codeDetails_,
            &CodeDetails::showDetailsForFocus);
    connect(Label5, &CodeLabel::focusLeft, codeDetails_, &CodeDetails::hideDetails);
    connect(Label5, &CodeLabel::escapePressed, codeDetails_, &CodeDetails::hideDetails);
    connect(Label5, &CodeLabel::codeCopied, this, [this] { AnnounceCodeCopied(Label5); });
    // Ctrl+V on the focused code, the code's menu and a drop on the code.
    connect(Label5, &CodeLabel::pasteRequested, codeDetails_,
            [this] { codeDetails_->pasteInks(InkSource::Print); });
    connect(codeDetails_, &CodeDetails::inksChosen, this,
            qOverload<InkMix, const CodeDetails::PasteState &>(&Tform1::setInks));
}

PasteHistory::Fields Tform1::fieldTexts() const
{
    return {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()};
}

// All four at once and outside the fields' own histories: the window's
// history holds the step.
void Tform1::putFields(const PasteHistory::Fields &texts)
{
    settingInks_ = true;
    InkField *const fields[] = {Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i)
        fields[i]->replaceText(texts[i]);
    UpdateColor(*this);
    settingInks_ = false;
}

void Tform1::setInks(InkMix inks, const CodeDetails::PasteState &before)
{
    PasteHistory::Step step;
    step.before = fieldTexts();
    step.after = {QString::number(inks.c), QString::number(inks.m), QString::number(inks.y),
                  QString::number(inks.k)};
    step.stateBefore = before;
    step.stateAfter = codeDetails_->pasteState();
    putFields(step.after);
    history_.push(std::move(step));
}

bool Tform1::undoPaste(bool redo, bool act)
{
    const PasteHistory::Fields now = fieldTexts();
    if (!(redo ? history_.redoable(now) : history_.undoable(now)))
        return false;
    if (!act)
        return true;
    const PasteHistory::Step step = redo ? history_.takeRedo() : history_.takeUndo();
    codeDetails_->setPasteState(redo ? step.stateAfter : step.stateBefore);
    putFields(redo ? step.after : step.before);
    codeDetails_->say(
        (redo ? tr("Redid the paste: C %1, M %2, Y %3, K %4; code %5")
              : tr("Undid the paste: C %1, M %2, Y %3, K %4; code %5"))
            .arg(Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Label5->text()));
    return true;
}

// Ctrl+V in a field: a colour code gives its inks, as on the code; four ink
// values fill the four fields as one step; anything else is the field's own.
bool Tform1::pasteIntoFields()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (ColourCodeIn(data))
        return codeDetails_->pasteInks(InkSource::Print);
    if (!data || !data->hasText())
        return false;
    const auto inks = ReadFourInks(data->text().toStdString());
    if (!inks)
        return false;
    setInks(*inks);
    codeDetails_->say(tr("Pasted %1; code %2")
                          .arg(QString::fromStdString(SpokenInksText(*inks)), Label5->text()));
    return true;
}

void Tform1::copyInks(bool lettered)
{
    std::string texts[4];
    for (int i = 0; i < 4; ++i)
        texts[i] = FieldText(static_cast<Ink>(i));
    const InkFields read = ReadInkFields({texts[0], texts[1], texts[2], texts[3]});
    if (!read.inks) {
        codeDetails_->say(tr("No inks to copy: %1").arg(QString::fromStdString(read.missing)));
        return;
    }
    const QString text = QString::fromStdString(lettered ? LetteredInksText(*read.inks)
                                                         : InkNumbersText(*read.inks));
    CopyFromWindow(text);
    codeDetails_->say(tr("Copied inks %1").arg(text));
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
