#pragma once
// A window of the program. The first Show raises Load, then Activate; Activate is raised each
// time the window becomes the program's active window, at once from Show and otherwise when the
// user switches to it from another window of the program, never when a message box closes or
// when the user comes back from another application to the same window.
//
// Controls are members of the derived form, declared container first: members are destroyed in
// reverse order, so contents go before the container that would otherwise delete them.

#include <QMargins>
#include <QString>
#include <QWidget>

#include "platform/geometry.h"

namespace platform {

class SSCommand;
class ScrolledContent;

enum class TitleBar {
    None,             // no border, no title bar, not in the task bar
    CloseOnly,        // title bar with a close button, fixed size
    MinimiseMaximise  // title bar with minimise, maximise and close, resizable
};

struct FormLook {
    QString caption;
    Twips bounds;  // on the screen; the size is the window's inside
    TitleBar titleBar = TitleBar::CloseOnly;
    QString icon;  // resource path
};

class Form : public QWidget {
    Q_OBJECT
  public:
    explicit Form(const FormLook& look);
    ~Form() override;

    void Show();
    void Hide();
    bool IsVisible() const { return isVisible(); }

    // The form the program last raised Activate for, or null.
    static Form* ActiveForm();

    // Return in a single-line entry of this window presses this button, as the classic
    // platform's default button does.
    void SetDefaultButton(SSCommand& button) { defaultButton_ = &button; }

  protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // The user asked the window system to close the window; nothing happens unless a form says.
    virtual void Form_CloseRequest() {}
    // The user pressed Escape and no control of the window took it; nothing happens unless a
    // form says.
    virtual void Form_Escape() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go through the stops the user can see, in the order the window made them.
    bool focusNextPrevChild(bool next) override;

  private:
    void RaiseActivate();
    bool PressDefaultButton();
    // Moves the window up and left onto the screen it would reach past, and makes it smaller
    // where the screen is, its content scrolling.
    void FitToScreen();
    void RefitOnceFramed();

    bool loaded_ = false;
    QString deferredIcon_;  // set once the window is up
    SSCommand* defaultButton_ = nullptr;
    bool resizable_ = false;
    bool fitted_ = false;   // once: a resizable window keeps the size the user gives it
    QSize content_;         // the inside as designed
    QMargins fittedFrame_;  // the frame the last fit allowed for
    ScrolledContent* scrolled_ = nullptr;
};

}  // namespace platform
