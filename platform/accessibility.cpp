/*
 * Builds the objects through which screen readers meet the program's windows and controls.
 * InstallAccessibility hands Factory to Qt, which calls it when an object's interface is first
 * asked for and keeps what it returns; on null Qt looks further and may use its own interface.
 * Windows, panels and message boxes answer from SeenChildren, computed anew at each question, so
 * showing or hiding a control changes the tree with nothing to keep in step.
 */
#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>

#include "platform/accessible_menu_item.h"
#include "platform/accessible_text_box.h"
#include "platform/accessible_text_editor.h"
#include "platform/accessible_text_view.h"
#include "platform/announcements.h"
#include "platform/busy_window.h"
#include "platform/control.h"
#include "platform/image.h"
#include "platform/text_box.h"
#include "platform/text_editor.h"
#include "platform/text_view.h"

namespace platform {
namespace {

// Direct children in the order Qt holds them, which gives the indexes used below. Child windows,
// such as a dialog owned by this one, are left out even while seen: they stand as windows of their
// own.
QList<QWidget*> SeenChildren(const QWidget& container) {
    QList<QWidget*> seen;
    for (QObject* child : container.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isWindow() && IsSeen(*widget)) {
            seen.append(widget);
        }
    }
    return seen;
}

// Windows, panels and text boxes: their children as far as the user sees them.
class SeenChildrenAccessible : public QAccessibleWidget {
  public:
    SeenChildrenAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    int childCount() const override { return int(SeenChildren(*widget()).size()); }

    // The index counts seen children alone: with the first of three hidden, 0 gives the second and
    // 2 gives null.
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> seen = SeenChildren(*widget());
        return index >= 0 && index < seen.size()
                   ? QAccessible::queryAccessibleInterface(seen[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // An interface may stand for something that is not a widget, such as a menu item, so this
        // test must come before the cast. A widget that is hidden or lies deeper gives -1 as well.
        if (child == nullptr || !child->object() || !child->object()->isWidgetType()) {
            return -1;
        }
        return int(SeenChildren(*widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

// A window says while it is at work on something the user waits for.
class FormAccessible : public SeenChildrenAccessible {
  public:
    explicit FormAccessible(QWidget* form) : SeenChildrenAccessible(form, QAccessible::Window) {}

    QAccessible::State state() const override {
        QAccessible::State state = SeenChildrenAccessible::state();
        state.busy = IsWindowBusy(*widget());
        return state;
    }

    // A text box's editor has the focus as the box: the object in the tree.
    QAccessibleInterface* focusChild() const override {
        QWidget* focus = QApplication::focusWidget();
        // The focus is the application's, so it may lie in another window or nowhere; this window
        // then has no focused child.
        if (focus == nullptr || focus->window() != widget()) {
            return nullptr;
        }
        if (TextBox* box = TextBoxOfEditor(focus)) {
            return QAccessible::queryAccessibleInterface(box);
        }
        return QAccessible::queryAccessibleInterface(focus);
    }
};

// The picture's own title, which describes what it shows.
QString PictureTitle(const QString& picture) {
    QFile file(picture);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Compiled once and kept for later pictures. A file without a plain title element gives an
    // empty title, as one that cannot be opened does.
    static const QRegularExpression title("<title>([^<]*)</title>");
    return title.match(QString::fromUtf8(file.readAll())).captured(1).trimmed();
}

class ImageAccessible : public QAccessibleWidget {
  public:
    explicit ImageAccessible(Image* image)
        : QAccessibleWidget(image, QAccessible::Graphic), title_(PictureTitle(image->Picture())) {}

    QString text(QAccessible::Text kind) const override {
        // A name set on the control comes first; the picture's title fills in when there is none.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return title_;
        }
        return QAccessibleWidget::text(kind);
    }

  private:
    QString title_;
};

// Announced as an alert named by its title. Its text is read once, from the label that shows
// it: a description holding it too had screen readers say it twice.
class MessageBoxAccessible : public SeenChildrenAccessible {
  public:
    explicit MessageBoxAccessible(QMessageBox* box)
        : SeenChildrenAccessible(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return widget()->windowTitle();
        }
        return SeenChildrenAccessible::text(kind);
    }
};

// Qt asks with the object's own class name, then with those of its base classes, so a matching
// name vouches for the static_cast beside it. The names carry the namespace, as the meta-object
// spells them: a class renamed without its string here no longer gets its interface.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("QAction")) {
        // An action is no widget, so it is handled before the cast below would turn it away.
        auto* item = static_cast<QAction*>(object);
        QMenu* menu = MenuOf(*item);
        return menu != nullptr ? new AccessibleMenuItem(menu, item) : nullptr;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("platform::Form")) {
        return new FormAccessible(widget);
    }
    if (className == QLatin1String("platform::SSPanel")) {
        return new SeenChildrenAccessible(widget, QAccessible::Pane);
    }
    if (className == QLatin1String("platform::TextBox")) {
        return new AccessibleTextBox(static_cast<TextBox*>(widget));
    }
    if (className == QLatin1String("platform::Image")) {
        return new ImageAccessible(static_cast<Image*>(widget));
    }
    if (className == QLatin1String("platform::TextView")) {
        return new AccessibleTextView(static_cast<TextView*>(widget));
    }
    if (className == QLatin1String("platform::TextEditor")) {
        return new AccessibleTextEditor(static_cast<TextEditor*>(widget));
    }
    if (className == QLatin1String("QMessageBox")) {
        return new MessageBoxAccessible(static_cast<QMessageBox*>(widget));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // The initialiser of a static runs once however many windows call, so the factory is not added
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        FilterAnnouncements();
        return true;
    }();
    (void)installed;
}

// The overload follows the static type: a text box passed as a QWidget& comes here and names the
// box, not its editor.
void SetAccessibleName(QWidget& control, const QString& name) {
    control.setAccessibleName(name);
}

// The editor inside takes the focus, so it carries the name.
void SetAccessibleName(TextBox& box, const QString& name) {
    box.Editor()->setAccessibleName(name);
}

}  // namespace platform
