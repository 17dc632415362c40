#include "window/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace garno7 {
namespace {

// Refits its window when it is first shown, once more when the window
// manager has framed it (the frame is then known rather than estimated),
// and whenever the window moves to another screen.
class ScreenFitter final : public QObject {
public:
    explicit ScreenFitter(QWidget &window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            fitToScreen(window_, window_.sizeHint(), Placement::Centred);
            if (QWindow *handle = window_.windowHandle())
                connect(handle, &QWindow::screenChanged, this, [this] { fitToScreen(window_, window_.sizeHint()); });
        } else if (event->type() == QEvent::Move && shown_ && !framed_ &&
                   window_.frameGeometry() != window_.geometry()) {
            framed_ = true;
            const QRect available = window_.screen()->availableGeometry();
            if (!available.contains(window_.frameGeometry()))
                fitToScreen(window_, window_.sizeHint());
        }
        return false;
    }

private:
    QWidget &window_;
    bool shown_ = false;
    bool framed_ = false;
};

} // namespace

QMargins windowFrameOf(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    if (frame != inner)
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    // Not framed yet: a title bar and thin borders. A window manager that
    // draws a larger frame is met once it has drawn it.
    const int border = 2;
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, titleBar + border, border, border};
}

QScreen *screenFor(const QWidget &window)
{
    if (QScreen *own = window.screen())
        return own;
    return QGuiApplication::primaryScreen();
}

QRect roomOnScreen(const QWidget &window, const QScreen &screen)
{
    return screen.availableGeometry().marginsRemoved(windowFrameOf(window));
}

void fitToScreen(QWidget &window, QSize natural, Placement placement)
{
    const QScreen *screen = screenFor(window);
    if (!screen)
        return;
    const QMargins frame = windowFrameOf(window);
    const QRect available = screen->availableGeometry();
    const QSize size = natural.boundedTo(available.size().shrunkBy(frame)).expandedTo(window.minimumSize());
    window.resize(size);

    // Placed by its frame, as move() places a window: a frame that was only
    // estimated then errs on the safe side, and a window already inside
    // stays where it is.
    QRect outer(window.frameGeometry().topLeft(), size.grownBy(frame));
    if (placement == Placement::Centred) {
        const QWidget *parent = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        outer.moveCenter(parent && parent->isVisible() ? parent->frameGeometry().center() : available.center());
    }
    // Inside the screen, the top left corner first: the menus and the title
    // bar are there.
    outer.moveLeft(std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width())));
    outer.moveTop(std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height())));
    window.move(outer.topLeft());
}

void keepFittedToScreen(QWidget &window)
{
    window.installEventFilter(new ScreenFitter(window));
}

FormScrollArea::FormScrollArea(QWidget *form, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The fields take the focus, and with it the view; the area itself is
    // no stop for Tab.
    setFocusPolicy(Qt::NoFocus);
    setWidget(form);
    // The form shows the window's own background, as it did unscrolled.
    viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);
    // Tab already scrolls the field it reaches into view; a command that
    // puts the focus on a field to correct does not go through Tab.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now, 8, 8);
    });
}

QSize FormScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
}

QSize FormScrollArea::minimumSizeHint() const
{
    // Room for the scroll bars and a little of the form: the window may be
    // as small as its screen asks.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {4 * bar, 4 * bar};
}

} // namespace garno7
