#pragma once

#include "code_details.h"
#include "colour_types.h"
#include "colour_update.h"
#include "paste_history.h"
#include "ui_main_window.h"

#include <QWidget>

class CodeDetails;
class QLineEdit;

// The one window: four ink fields, "safe colors" and the colour code. Its
// controls come from main_window.ui; its own code is the five handlers and
// what the colour update reads and writes.
class Tform1 : public QWidget, public ColourForm, private Ui::Tform1
{
    Q_OBJECT

  public:
    explicit Tform1(QWidget *parent = nullptr);

    std::string FieldText(Ink ink) const override;
    bool SafeColorsChecked() const override;
    void SetResultCaption(const std::string &caption) override;
    void SetResultColour(const std::optional<ShownColour> &colour) override;

    // The code's tooltip, menu and drag.
    CodeDetails *codeDetails() const { return codeDetails_; }

    // Puts the inks into the four fields at once, as one step to undo: one
    // colour update, no announcement of the code on its own (the paste
    // announces it). `before` is how the paste and target were before.
    void setInks(InkMix inks, const CodeDetails::PasteState &before);
    void setInks(InkMix inks) { setInks(inks, codeDetails_->pasteState()); }

    // Undoes (or redoes) the last paste into all four fields, when the
    // fields hold what it left (found); with `act` false only says whether
    // it could.
    bool undoPaste(bool redo, bool act);

  private:
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void CheckBox1Click();

    void applyFonts();
    void connectCodeKeys();
    const QLineEdit *fieldFor(Ink ink) const;
    PasteHistory::Fields fieldTexts() const;
    void putFields(const PasteHistory::Fields &texts);
    bool pasteIntoFields();
    void copyInks(bool lettered);

    CodeDetails *codeDetails_;
    PasteHistory history_;
    bool settingInks_ = false; // SetInks: the fields change together
};

// The main window of the running program; the handlers update through it.
extern Tform1 *form1;
