#pragma once

// Windows and dialogs that fit the screen they open on. A laptop at 150 %
// has a logical screen of 853 × 683 pixels, a full-HD screen at 200 % one
// of 960 × 540: a window laid out for 1004 pixels would start off the
// screen. Each top-level widget asks for its natural size and gets at most
// the room its screen has; what then does not fit scrolls, so every field
// and button stays reachable. On a screen with room the natural size is
// the size, so nothing changes there.

#include <QMargins>
#include <QRect>
#include <QScrollArea>

class QScreen;
class QWidget;

namespace garno7 {

// The frame the window manager puts around `window`: exact once it has been
// shown and framed, estimated from the style before.
QMargins windowFrameOf(const QWidget &window);

// The room for `window`'s client area on `screen`: the screen's available
// area (less panels and docks) less the window's frame.
QRect roomOnScreen(const QWidget &window, const QScreen &screen);

// The screen `window` will open on: its own once shown, else its parent's,
// else the primary screen.
QScreen *screenFor(const QWidget &window);

enum class Placement {
    Centred,    // over the parent window, or on the screen without one
    KeepInside, // where it is, moved only as far as it sticks out
};

// Resizes `window` to `natural` bounded to the room on its screen, and
// places it inside that room.
void fitToScreen(QWidget &window, QSize natural, Placement placement = Placement::KeepInside);

// fitToScreen with the window's size hint: centred when it is first shown,
// kept inside once the window manager has framed it (its frame is then
// known rather than estimated), and again whenever it moves to another
// screen.
void keepFittedToScreen(QWidget &window);

// A scroll area for a form with a natural size: asks its window for the
// whole of the form's size hint (QScrollArea would cap its own), shows
// scroll bars only when the window is smaller than the form, and scrolls
// the field that gets the keyboard focus into view, however it got it.
class FormScrollArea final : public QScrollArea {
public:
    explicit FormScrollArea(QWidget *form, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace garno7
