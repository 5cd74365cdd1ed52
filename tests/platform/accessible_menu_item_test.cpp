// A screen reader reads each item of a context menu by its name, without the mnemonic's mark or
// a shortcut, and is told its keys in AT-SPI's "mnemonic;full path;accelerator" form, each key
// named as GTK names it, which is what Orca parses.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "platform/accessibility.h"
#include "platform/menu_item.h"

namespace {

// Qt keeps one interface per object, so asking twice for the same action gives the same pointer,
// and placeInTheMenu can compare pointers. An object that no factory answers for gives null.
QAccessibleInterface* Item(QAction* action) {
    return QAccessible::queryAccessibleInterface(action);
}

}  // namespace

class AccessibleMenuItemTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this once, before the other slots, so the items' interfaces are in place before
    // the first query.
    void initTestCase() { platform::InstallAccessibility(); }

    // Each row feeds one run of nameAndKeys. The keys column has fixed places: the lower-case
    // mnemonic, the full path, which stays empty here, then the shortcut. A missing part leaves an
    // empty string, so that the others keep their places.
    void nameAndKeys_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("accelerator");
        QTest::newRow("mnemonic and shortcut")
            << "&Undo" << QKeySequence(QKeySequence::Undo) << "Undo"
            << QStringList{"u", "", "<Control>z"} << "Ctrl+Z";
        QTest::newRow("mnemonic inside the word")
            << "Cu&t" << QKeySequence(QKeySequence::Cut) << "Cut"
            << QStringList{"t", "", "<Control>x"} << "Ctrl+X";
        // The two spellings order the modifiers differently: the GTK name puts Shift before
        // Control, while the accelerator text reads Ctrl+Shift+Z.
        QTest::newRow("shortcut with Shift")
            << "&Redo" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << "Redo"
            << QStringList{"r", "", "<Shift><Control>z"} << "Ctrl+Shift+Z";
        QTest::newRow("no mnemonic")
            << "Select All" << QKeySequence(QKeySequence::SelectAll) << "Select All"
            << QStringList{"", "", "<Control>a"} << "Ctrl+A";
        // Without a shortcut the accelerator text falls back to Alt and the mnemonic, while the
        // keys list leaves its third place empty.
        QTest::newRow("mnemonic only") << "Select &All" << QKeySequence() << "Select All"
                                       << QStringList{"a", "", ""} << "Alt+A";
        // A doubled ampersand stands for one in the name and marks no key, so the mnemonic is the
        // P after the single one.
        QTest::newRow("a literal ampersand before the mnemonic")
            << "Salt && &Pepper" << QKeySequence() << "Salt & Pepper" << QStringList{"p", "", ""}
            << "Alt+P";
        // With no key of either kind the list is empty, not three empty strings.
        QTest::newRow("neither") << "Delete" << QKeySequence() << "Delete" << QStringList{} << "";
        QTest::newRow("shortcut written into the label")
            << "&Undo\tCtrl+Z" << QKeySequence(QKeySequence::Undo) << "Undo"
            << QStringList{"u", "", "<Control>z"} << "Ctrl+Z";
        // The keys list takes its shortcut from the part of the label after the tab, but the
        // accelerator text does not: with no shortcut set on the action, it gives the mnemonic,
        // Alt+U.
        QTest::newRow("shortcut only in the label, as in Qt's own menus")
            << "&Undo\tCtrl+Z" << QKeySequence() << "Undo" << QStringList{"u", "", "<Control>z"}
            << "Alt+U";
        QTest::newRow("function key with Alt")
            << "&Help" << QKeySequence(Qt::ALT | Qt::Key_F1) << "Help"
            << QStringList{"h", "", "<Alt>F1"} << "Alt+F1";
        QTest::newRow("digit") << "&One" << QKeySequence(Qt::CTRL | Qt::Key_1) << "One"
                               << QStringList{"o", "", "<Control>1"} << "Ctrl+1";
    }

    void nameAndKeys() {
        QFETCH(QString, label);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, name);
        QFETCH(QStringList, keys);
        QFETCH(QString, accelerator);
        QMenu menu;
        QAction* action = menu.addAction(label);
        action->setShortcut(shortcut);
        QAccessibleInterface* item = Item(action);
        QVERIFY(item != nullptr);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), name);
        QCOMPARE(item->text(QAccessible::Accelerator), accelerator);
        QAccessibleActionInterface* actions = item->actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), keys);
        // The keys belong to the press action alone; asking about an action the item does not
        // offer gives an empty list.
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::toggleAction()),
                 QStringList());
    }

    // The items sit in the menu's tree where Qt put its own: the menu is their parent and
    // knows each by its place, separators included.
    void placeInTheMenu() {
        QMenu menu;
        QAction* undo = platform::AddMenuItem(menu, "&Undo", QKeySequence::Undo);
        QAction* line = menu.addSeparator();
        QAction* all = platform::AddMenuItem(menu, "Select All", QKeySequence::SelectAll);
        all->setEnabled(false);
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&menu);
        QCOMPARE(tree->childCount(), 3);
        QCOMPARE(tree->child(0), Item(undo));
        QCOMPARE(tree->child(1)->role(), QAccessible::Separator);
        // The separator still has an action interface, so callers need no null check here, but it
        // names no action to press.
        QVERIFY(tree->child(1)->actionInterface()->actionNames().isEmpty());
        // The separator takes index 1, so the second real item is at 2.
        QCOMPARE(tree->indexOfChild(Item(all)), 2);
        QCOMPARE(Item(line)->parent(), tree);
        QVERIFY(Item(all)->state().disabled);
        QVERIFY(!Item(undo)->state().disabled);
    }

    // Pressing the item from a screen reader does what choosing it does, once; a disabled
    // one does nothing.
    void press() {
        QMenu menu;
        QAction* undo = platform::AddMenuItem(menu, "&Undo", QKeySequence::Undo);
        QAction* redo = platform::AddMenuItem(menu, "&Redo", QKeySequence::Redo);
        redo->setEnabled(false);
        int undone = 0;
        int redone = 0;
        connect(undo, &QAction::triggered, [&undone] { ++undone; });
        connect(redo, &QAction::triggered, [&redone] { ++redone; });
        // No event loop runs between the presses and the comparisons, so the action must be
        // triggered before doAction returns; a press queued for later would leave the count at 0.
        Item(undo)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        Item(redo)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(undone, 1);
        QCOMPARE(redone, 0);
    }

    // An action in no menu is left to Qt, which gives it no interface of its own.
    void actionOutsideAMenu() {
        QAction alone("&Alone");
        QCOMPARE(Item(&alone), nullptr);
    }
};

QTEST_MAIN(AccessibleMenuItemTest)
#include "accessible_menu_item_test.moc"
