#pragma once

#include <QAccessibleWidget>

class CodeLabel;

// What screen readers learn about the colour code, worked out only when they
// ask: its name is the code, or while the placeholder shows, what is missing
// ("No colour yet: K is empty."); its description is what its details say
// (screen code, rgb(), contrast, the printed code with its condition and,
// unless relative colorimetric, how it is rendered).
class CodeAccessible : public QAccessibleWidget
{
  public:
    explicit CodeAccessible(CodeLabel *code);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    // What a screen reader can do with the code: copy it, open its menu,
    // paste the inks for a colour code.
    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;
    static QString CopyAction();
    static QString PasteInksAction();

    // Hands Qt this interface for every CodeLabel; once per program.
    static void install();
};

// Tells screen readers, politely, that the code now reads differently, once
// the typing has settled (a moment without another change).
void AnnounceCodeChange(CodeLabel *code);
// Tells screen readers, politely, that the code went to the clipboard.
void AnnounceCodeCopied(CodeLabel *code);
// Tells screen readers, politely, which inks a paste or a drop gave and how
// they print (the one announcement for it: the fields' change is not
// announced on its own).
void AnnounceInksPasted(CodeLabel *code, const QString &message);

// For tests, where no screen reader listens: while one lives, announcements
// are worked out as if one did and handed to `heard` as well.
class ScopedAnnouncementListener
{
  public:
    using Heard = void (*)(const QString &message);
    explicit ScopedAnnouncementListener(Heard heard);
    ~ScopedAnnouncementListener();
    ScopedAnnouncementListener(const ScopedAnnouncementListener &) = delete;
    ScopedAnnouncementListener &operator=(const ScopedAnnouncementListener &) = delete;

  private:
    Heard previous_;
};
