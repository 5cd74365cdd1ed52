#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/context_menu_key.h"
#include "platform/control.h"
#include "platform/look.h"
#include "platform/picture.h"
#include "platform/screen_fit.h"
#include "platform/scrolled_content.h"
#include "platform/ss_command.h"

namespace platform {
namespace {

Form* activeForm = nullptr;

// Windows that Show asked the window system to activate, oldest first. Their activation events
// arrive later, after Show has already raised Activate, and must not raise it again. An event
// for one of them also supersedes the older requests, which the window system may never answer.
std::vector<Form*> requestedActivations;

bool ConsumeRequestedActivation(Form* form) {
    const auto found = std::find(requestedActivations.begin(), requestedActivations.end(), form);
    if (found == requestedActivations.end()) {
        return false;
    }
    requestedActivations.erase(requestedActivations.begin(), found + 1);
    return true;
}

void ForgetRequestedActivation(Form* form) {
    std::erase(requestedActivations, form);
}

Qt::WindowFlags FlagsFor(TitleBar titleBar) {
    switch (titleBar) {
        case TitleBar::None:
            return Qt::SplashScreen | Qt::FramelessWindowHint;
        case TitleBar::CloseOnly:
            return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint;
        case TitleBar::MinimiseMaximise:
            return Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    }
    return Qt::Window;
}

// What the window system's frame adds around the window's inside.
QMargins FrameOf(const QWidget& window) {
    const QRect inside = window.geometry();
    const QRect outside = window.frameGeometry();
    return {inside.left() - outside.left(), inside.top() - outside.top(),
            outside.right() - inside.right(), outside.bottom() - inside.bottom()};
}

bool IsTabStop(const QWidget& widget, const QWidget& window) {
    return widget.window() == &window && (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget.isEnabled() && widget.focusProxy() == nullptr && IsSeen(widget);
}

}  // namespace

Form::Form(const FormLook& look) : QWidget(nullptr, FlagsFor(look.titleBar)) {
    InstallAccessibility();
    InstallContextMenuKey();
    setWindowTitle(look.caption);
    // Nothing shows the icon of a window without a title bar before it is up, and drawing the
    // icon at every size the window system takes would hold the splash back.
    if (look.titleBar == TitleBar::None) {
        deferredIcon_ = look.icon;
    } else if (!look.icon.isEmpty()) {
        setWindowIcon(IconFrom(look.icon));
    }
    QPalette surface = palette();
    surface.setColor(QPalette::Window, FromBgr(ButtonFace));
    setPalette(surface);
    setAutoFillBackground(true);
    const QRect box = ToPixels(look.bounds);
    content_ = box.size();
    resizable_ = look.titleBar == TitleBar::MinimiseMaximise;
    scrolled_ = new ScrolledContent(*this, content_);
    move(box.topLeft());
    if (resizable_) {
        resize(box.size());
    } else {
        setFixedSize(box.size());
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now != this && now->window() == this) {
            scrolled_->EnsureVisible(*now);
        }
    });
    // The caret, too, as it moves through a text larger than what the window shows of it.
    connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus->window() != this) {
            return;
        }
        const QRect caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (caret.isValid()) {
            scrolled_->EnsureVisible(caret.translated(focus->mapTo(this, QPoint(0, 0))));
        }
    });
}

void Form::FitToScreen() {
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (screen == nullptr) {
        screen = this->screen();
    }
    if (screen == nullptr) {
        return;
    }
    if (isVisible()) {
        fittedFrame_ = FrameOf(*this);
    }
    // The user's own size of a resizable window is kept; the design's otherwise.
    const QSize wanted = resizable_ && fitted_ ? size() : content_;
    fitted_ = true;
    QRect available = screen->availableGeometry();
    // At a fractional scale a window's edge is rounded to a whole device pixel, which can be
    // the one past the screen's edge.
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        available.adjust(0, 0, -1, -1);
    }
    WindowPlace place = FitOnScreen({frameGeometry().topLeft(), wanted}, fittedFrame_, available);
    // A window cut in one direction scrolls that way: it is given room for the scroll bar,
    // where the screen has it, rather than a second bar for the room the first takes.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize roomForBars(place.inside.height() < wanted.height() ? bar : 0,
                            place.inside.width() < wanted.width() ? bar : 0);
    if (!roomForBars.isNull()) {
        place =
            FitOnScreen({frameGeometry().topLeft(), wanted + roomForBars}, fittedFrame_, available);
    }
    if (place.inside != size()) {
        if (resizable_) {
            resize(place.inside);
        } else {
            setFixedSize(place.inside);
        }
    }
    if (place.frameTopLeft != frameGeometry().topLeft()) {
        move(place.frameTopLeft);
    }
}

// A window manager adds its frame only once the window is up: the fit is made again for it.
void Form::RefitOnceFramed() {
    if (FrameOf(*this) != fittedFrame_) {
        FitToScreen();
    }
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scrolled_->Update();
}

void Form::wheelEvent(QWheelEvent* event) {
    if (!scrolled_->Wheel(*event)) {
        QWidget::wheelEvent(event);
    }
}

Form* Form::ActiveForm() {
    return activeForm;
}

void Form::Show() {
    if (ProgramEnding()) {
        return;
    }
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    const bool wasHidden = !isVisible();
    if (wasHidden) {
        FitToScreen();
    }
    show();
    raise();
    if (!deferredIcon_.isEmpty()) {
        QTimer::singleShot(0, this, [this, icon = std::exchange(deferredIcon_, {})] {
            setWindowIcon(IconFrom(icon));
        });
    }
    ForgetRequestedActivation(this);
    // The active window gets no activation event, so a request for it would wait for nothing
    // and swallow the user's next switch back to it.
    if (!isActiveWindow()) {
        requestedActivations.push_back(this);
    }
    activateWindow();
    // The window system's own activation comes later, or never (no window manager): the
    // program's Activate does not wait for it, and that later event finds this form active.
    if (wasHidden || activeForm != this) {
        RaiseActivate();
    }
}

void Form::Hide() {
    ForgetRequestedActivation(this);
    hide();
}

Form::~Form() {
    ForgetRequestedActivation(this);
    if (activeForm == this) {
        activeForm = nullptr;
    }
}

void Form::RaiseActivate() {
    activeForm = this;
    Form_Activate();
}

bool Form::event(QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible()) {
        RefitOnceFramed();
    }
    if (event->type() == QEvent::WindowActivate && !ProgramEnding() && isVisible() &&
        !ConsumeRequestedActivation(this) && activeForm != this) {
        RaiseActivate();
    }
    return QWidget::event(event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape && !ProgramEnding()) {
        Form_Escape();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (plain && enter && PressDefaultButton()) {
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only from a single-line entry: a multi-line box takes Return as a line break, a button
// presses itself, and a read-only view has nothing to confirm.
bool Form::PressDefaultButton() {
    if (defaultButton_ == nullptr || qobject_cast<QLineEdit*>(focusWidget()) == nullptr ||
        !IsSeen(*defaultButton_) || !defaultButton_->isEnabled()) {
        return false;
    }
    defaultButton_->click();
    return true;
}

bool Form::focusNextPrevChild(bool next) {
    QWidget* start = focusWidget() != nullptr ? focusWidget() : this;
    QWidget* candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (IsTabStop(*candidate, *this)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != start);
    return false;
}

void Form::closeEvent(QCloseEvent* event) {
    if (ProgramEnding()) {
        event->accept();
        return;
    }
    event->ignore();
    Form_CloseRequest();
    // A request that ended the program closes this window too: the program's own close of it,
    // nested inside this one, was dropped by Qt.
    if (ProgramEnding()) {
        event->accept();
    }
}

}  // namespace platform
