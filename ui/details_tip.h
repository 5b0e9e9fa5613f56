#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>

class ApplicationEventWatch;
class CodeLabel;
class ColourTip;
class QTimer;
struct ColourDetails;

// The life of the code's details ("the tip") and where they stand. They open
// when the pointer rests on the code, or for the keyboard focus on request,
// beside the window's content, never under the pointer; the pointer may move
// from the code onto them; they stay until the pointer has left both,
// Escape, a click, or hide(). What they say comes from `describe`, asked
// each time they show or follow a change. They open on a rest of the
// pointer also while the window is not active, and follow the window when it
// moves: hidden while it is dragged, back beside it once it stays.
class DetailsTip : public QObject
{
    Q_OBJECT

  public:
    using Describe = std::function<ColourDetails()>;
    DetailsTip(CodeLabel *code, Describe describe, QObject *parent);

    // For the pointer at `pointer` (global), or for the keyboard focus
    // (nothing): no pointer closes those, Escape or hide() does.
    void showForPointer(const QPoint &pointer);
    void showForFocus();
    void hide();
    // What they say has changed: open details follow it.
    void refresh();

    bool isOpen() const;
    ColourTip *tip() const { return tip_; }

    // How long the details wait for the pointer after it has left the code
    // or them, so that it can cross from one to the other.
    static constexpr int kGraceMilliseconds = 400;
    // How long the window must stay where it is before they show again.
    static constexpr int kSettleMilliseconds = 250;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void show(std::optional<QPoint> pointer);
    void position();
    void askCompositorToPlace();
    void pointerLeft();
    void hideUnlessPointed();
    bool pointerOnTheWay() const;
    void windowMoved();
    void windowSettled();

    CodeLabel *code_;
    // The window deletes the code before the window itself goes, and may
    // still send events on its way out: this says whether the code is there.
    QPointer<QObject> codeAlive_;
    QWidget *window_;
    Describe describe_;
    QPointer<ColourTip> tip_;
    QTimer *grace_ = nullptr;
    QTimer *settle_ = nullptr;                     // while the window moves
    bool waitingForWindow_ = false;                // hidden while the window moves
    ApplicationEventWatch *escapeWatch_ = nullptr; // runs while the tip is open
    std::optional<QPoint> pointer_;                // where the pointer was when the tip opened
    bool forFocus_ = false;                        // opened for the keyboard focus, not the pointer
    bool dismissed_ = false; // Escape closed it; the pointer must leave the code first
};
