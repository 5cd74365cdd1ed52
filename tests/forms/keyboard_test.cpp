// The whole road by keyboard: Return, Space and Escape in each window, and where Tab and
// Shift+Tab take the focus.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <functional>

#include "form_test_support.h"
#include "platform/application.h"

using namespace forms_test;

namespace {

// Six characters, the length the password window takes. Rows below vary it: "Secre" is one short,
// and "secret" differs only in the case of its first letter.
const QString kPassword = "Secret";

// Puts one window on screen for a test to start from. The numbers are those of the forms, so
// VisibleWindows, FormOf and the "window" columns all speak of the same windows. A number without
// a case, such as 5, opens nothing.
void Open(forms::Program& program, int window) {
    switch (window) {
        case 1:
            program.form1->Show();
            break;
        case 2:
            if (!OpenComposeWindow(program, kPassword)) {
                // Aborts the whole run. A QVERIFY in this helper would only return from Open, and
                // the test would go on typing into a window that is not there.
                qFatal("the compose window did not open");
            }
            break;
        case 3:
            OpenDecryptWindow(program, Sealed("hello", kPassword));
            break;
        case 4:
            program.form4->Show();
            break;
        case 6:
            // The menu goes up first so that help lies over it, as it does after the Help button.
            // The help rows then expect "1", the menu alone, once help is left.
            program.form1->Show();
            program.form6->Show();
            break;
    }
}

// The windows shown, by number: "13" is the main window with the decrypt window over it.
QString VisibleWindows(forms::Program& program) {
    // Digits are added in rising order, whatever order the windows were opened in, so help over
    // the menu reads "16" and not "61". Form 5 is asked as well: if it appeared by mistake, a "5"
    // would turn up and the comparison would fail.
    QString visible;
    for (int window = 1; window <= 6; ++window) {
        if (FormOf(program, window).IsVisible()) {
            visible += QString::number(window);
        }
    }
    return visible;
}

// Looks a widget up backwards: each entry of Controls() yields its widget for this program, and
// the pointers are compared. A widget that is not in the table gives its class name and a null one
// gives "nothing", so a failed focus comparison says where the focus really went.
QString Name(forms::Program& program, QWidget* widget) {
    for (const auto& [name, control] : Controls().asKeyValueRange()) {
        if (control(program) == widget) {
            return name;
        }
    }
    return widget == nullptr ? "nothing" : widget->metaObject()->className();
}

// Holds copies of one item's texts, which stay readable after the menu they came from has closed.
struct MenuItem {
    QString name;
    // The shortcut as the accessible interface reports it, kept apart from the name so that a test
    // can check that the name does not repeat it.
    QString keys;
};

// Runs press, which may open the focused control's context menu, and reads the menu as a screen
// reader names its items, then closes it. Empty when no menu opened.
QList<MenuItem> MenuOpenedBy(const std::function<void()>& press) {
    QList<MenuItem> items;
    // A timer has to do the reading, because a menu that runs its own event loop keeps press from
    // returning while it is open. Interval 0 makes it fire on each pass through whichever loop is
    // running.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&items, &poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No popup is open yet; the timer keeps running and looks again on the next pass.
        if (menu == nullptr) {
            return;
        }
        // Stopped before the menu is read, so that a further tick cannot add the same items a
        // second time.
        poll.stop();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
        // The accessible children of a menu are its items. Their texts are copied into the list
        // before the menu closes.
        for (int i = 0; i < accessible->childCount(); ++i) {
            QAccessibleInterface* item = accessible->child(i);
            items.append({item->text(QAccessible::Name), item->text(QAccessible::Accelerator)});
        }
        menu->close();
    });
    // The timer must start before press: if press blocks until the menu closes, only the lambda
    // above can close it.
    poll.start();
    press();
    // For a menu that opens without blocking, press returns at once and this wait gives the timer
    // its turn. It also limits the search: with no popup found by then, the list stays empty. The
    // timer dies with this function, so the lambda never outlives the list it refers to.
    QTest::qWait(50);
    return items;
}

}  // namespace

// Each test builds its own forms::Program, brings up one window with Open, sends keys to the
// focused control and then reads focus, visible windows and boxes. Controls are named by strings
// such as "form1.SSCommand1", which Control turns into a widget and Name turns back. Most tests
// come in pairs: a "_data" slot fills a table, and Qt Test runs the slot of the same name once per
// row.
class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void keysInTheWindows_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("visible");  // the windows shown afterwards
        QTest::addColumn<QString>("box");      // the title of the box shown, if any
        QTest::addColumn<bool>("decoded");     // the decrypt window shows the message
        // A value fed into a row must have exactly the column's type. The Qt::Key constants are an
        // enumeration, so they are turned into int here and in the rows that use other keys.
        const int enter = Qt::Key_Return;
        const int escape = Qt::Key_Escape;
        // Encrypt replaces the menu, so "4" stands alone; the Decrypt and Help rows below keep the
        // menu and expect "13" and "16".
        QTest::newRow("main menu: Return on Encrypt") << 1 << "form1.SSCommand1"
                                                      << "" << enter << "4"
                                                      << "" << false;
        QTest::newRow("main menu: Space on Decrypt") << 1 << "form1.SSCommand2"
                                                     << "" << int(Qt::Key_Space) << "13"
                                                     << "" << false;
        // Qt::Key_Enter is the keypad's key and differs from Qt::Key_Return, so it needs a row of
        // its own.
        QTest::newRow("main menu: Enter on the keypad on Help") << 1 << "form1.SSCommand4"
                                                                << "" << int(Qt::Key_Enter) << "16"
                                                                << "" << false;
        QTest::newRow("main menu: Escape ends nothing") << 1 << "form1.SSCommand1"
                                                        << "" << escape << "1"
                                                        << "" << false;
        QTest::newRow("password: Return with six characters")
            << 4 << "form4.Text1" << kPassword << enter << "2"
            << "" << false;
        QTest::newRow("password: Return with five") << 4 << "form4.Text1"
                                                    << "Secre" << enter << "4"
                                                    << "Invalid Password Length" << false;
        // Nothing is typed, so a press of the button meets a length of 0. The box is the sign that
        // Return did press it.
        QTest::newRow("password: Return on Ok") << 4 << "form4.SSCommand1"
                                                << "" << enter << "4"
                                                << "Invalid Password Length" << false;
        QTest::newRow("password: Escape goes back") << 4 << "form4.Text1"
                                                    << "Sec" << escape << "1"
                                                    << "" << false;
        // The message is left empty, so the row also expects Code 1 to accept an empty text.
        QTest::newRow("compose: Return on Encrypt Using Code 1")
            << 2 << "form2.SSCommand1"
            << "" << enter << "2"
            << "Successful Encryption" << false;
        QTest::newRow("compose: Escape goes back") << 2 << "form2.Text1"
                                                   << "half a letter" << escape << "1"
                                                   << "" << false;
        // The row before sends Escape from the text field; this one sends it from a button, as the
        // focused control sees the key first.
        QTest::newRow("compose: Escape on a button goes back") << 2 << "form2.SSCommand2"
                                                               << "" << escape << "1"
                                                               << "" << false;
        QTest::newRow("decrypt: Return with the password")
            << 3 << "form3.Text4" << kPassword << enter << "13"
            << "" << true;
        // The password typed differs from the right one only in its small s, so case must count.
        QTest::newRow("decrypt: Return with a wrong password") << 3 << "form3.Text4"
                                                               << "secret" << enter << "13"
                                                               << "Invalid Password" << false;
        // The focus is in a text field that has no password to confirm. The empty box column and
        // the false at the end show that the key set nothing off.
        QTest::newRow("decrypt: Return in the received text confirms nothing")
            << 3 << "form3.Text2"
            << "" << enter << "13"
            << "" << false;
        QTest::newRow("decrypt: Escape goes back") << 3 << "form3.Text4"
                                                   << "Sec" << escape << "1"
                                                   << "" << false;
        QTest::newRow("help: Escape goes back") << 6 << "form6.SSCommand1"
                                                << "" << escape << "1"
                                                << "" << false;
        QTest::newRow("help: Return on Return To Program") << 6 << "form6.SSCommand1"
                                                           << "" << enter << "1"
                                                           << "" << false;
    }
    void keysInTheWindows() {
        QFETCH(int, window);
        QFETCH(QString, focus);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, visible);
        QFETCH(QString, box);
        QFETCH(bool, decoded);
        forms::Program program;
        Open(program, window);
        QWidget* target = Control(program, focus);
        // Rows choose their own starting control, which is often not the one the window focuses
        // when it opens.
        target->setFocus(Qt::TabFocusReason);
        // Focus arrives through the event loop once the window is active, so the check is repeated
        // until it holds or times out.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        // toLatin1 turns a character outside Latin-1 into 0, so the "typed" column must keep to
        // Latin-1.
        for (QChar c : typed) {
            QTest::keyClick(target, c.toLatin1());
        }

        // Only the key under test is pressed inside AnsweringBoxes, so the list holds the boxes
        // which that key brought up and none from the typing before it.
        const std::vector<SeenBox> boxes =
            AnsweringBoxes([&] { QTest::keyClick(target, Qt::Key(key)); });

        QCOMPARE(VisibleWindows(program), visible);
        // A row allows one box at most. The count is checked first because a failed QCOMPARE
        // leaves the test, which keeps boxes[0] below from reading an empty list.
        QCOMPARE(boxes.size(), box.isEmpty() ? 0u : 1u);
        if (!box.isEmpty()) {
            QCOMPARE(boxes[0].title, box);
        }
        // Checked for every row: in windows other than the decrypt window, too, the field for the
        // decoded message must stay empty.
        QCOMPARE(program.form3->Text3.Text(), decoded ? Opened(Sealed("hello", kPassword)) : "");
        // Matters most for Escape on the main menu, which has no window to go back to.
        QVERIFY(!platform::ProgramEnding());
    }

    // Tab and Shift+Tab visit the stops the user can see, in the window's order, round and
    // round: never a hidden field, the box under the received text, or the spare box.
    void tabGoesThroughTheSeenStops_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("decrypted");
        QTest::addColumn<QStringList>("stops");  // from the first, in Tab order
        // The order is not that of the names: SSCommand4 comes before SSCommand3.
        QTest::newRow("main menu") << 1 << false
                                   << QStringList{"form1.SSCommand1", "form1.SSCommand2",
                                                  "form1.SSCommand4", "form1.SSCommand3"};
        QTest::newRow("password") << 4 << false << QStringList{"form4.Text1", "form4.SSCommand1"};
        // Tab order begins at the buttons and ends at the message, although the window opens with
        // the focus in the message.
        QTest::newRow("compose") << 2 << false
                                 << QStringList{"form2.SSCommand1", "form2.SSCommand2",
                                                "form2.SSCommand3", "form2.Text1"};
        QTest::newRow("decrypt, the received text shown")
            << 3 << false
            << QStringList{"form3.Text4", "form3.SSCommand1", "form3.SSCommand3", "form3.Text2"};
        // Same window as the row before; once a message is decrypted, Text3 takes the place of
        // Text2 as the last stop.
        QTest::newRow("decrypt, the message shown")
            << 3 << true
            << QStringList{"form3.Text4", "form3.SSCommand1", "form3.SSCommand3", "form3.Text3"};
        QTest::newRow("help") << 6 << false << QStringList{"form6.Text1", "form6.SSCommand1"};
    }
    void tabGoesThroughTheSeenStops() {
        QFETCH(int, window);
        QFETCH(bool, decrypted);
        QFETCH(QStringList, stops);
        forms::Program program;
        Open(program, window);
        if (decrypted) {
            Type(program.form3->Text4, kPassword);
            // No box may appear: the password is right, and the message text must now be showing
            // for the fourth stop to exist.
            QVERIFY(Click(program.form3->SSCommand1).empty());
        }
        // The round starts from the first stop by force, since the compose window, for one, opens
        // with the focus on its last.
        Control(program, stops[0])->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(Name(program, QApplication::focusWidget()), stops[0]);

        // Runs one step past the last stop to check the way round: with four stops, i = 4 gives 4
        // % 4 = 0, the first stop again. The loop below relies on the focus ending there.
        for (qsizetype i = 1; i <= stops.size(); ++i) {
            // The key goes to whichever widget has the focus now, as it would for a user, so each
            // step builds on the one before.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(Name(program, QApplication::focusWidget()), stops[i % stops.size()]);
        }
        // From the first stop, the first step back must wrap to the last: with four stops the
        // focus passes 3, 2, 1 and ends at 0.
        for (qsizetype i = stops.size() - 1; i >= 0; --i) {
            // Qt reports Shift+Tab as its own key, Key_Backtab, with Shift still held.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(Name(program, QApplication::focusWidget()), stops[i]);
        }
    }

    // Ctrl+Y redoes, as on other desktops, besides the desktop's own Ctrl+Shift+Z.
    void ctrlYRedoes() {
        forms::Program program;
        Open(program, 2);
        Type(program.form2->Text1, "abc");
        QWidget* editor = program.form2->Text1.Editor();
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        // Only asks that undo changed something, not that the field is empty, because how much
        // typing one undo takes back is the editor's affair. Without this check, a Ctrl+Y that did
        // nothing could pass.
        QVERIFY(program.form2->Text1.Text() != "abc");
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(program.form2->Text1.Text(), QString("abc"));
    }

    // Shift+F10 opens the context menu where the Menu key does; its items are named without
    // their shortcut, which is the item's key binding.
    void shiftF10OpensTheContextMenu_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("first");
        // The message can be edited, so its menu starts with Undo; the received text's menu starts
        // with Copy.
        QTest::newRow("message") << 2 << "form2.Text1"
                                 << "Undo";
        QTest::newRow("received text") << 3 << "form3.Text2"
                                       << "Copy";
    }
    void shiftF10OpensTheContextMenu() {
        QFETCH(int, window);
        QFETCH(QString, control);
        QFETCH(QString, first);
        forms::Program program;
        Open(program, window);
        if (window == 2) {
            Type(program.form2->Text1, "abc");  // so that Undo can be chosen
        }
        Control(program, control)->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(Name(program, QApplication::focusWidget()), control);

        // Kept in a variable so that both ways of opening the menu address the same control.
        QWidget* focus = QApplication::focusWidget();
        // Through the window, as the window system delivers keys.
        const QList<MenuItem> byShiftF10 = MenuOpenedBy([focus] {
            // windowHandle() is null until a window has its native handle, so the window must
            // already be on screen, as Open leaves it.
            QTest::keyClick(focus->window()->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        });
        // What the window system hands over for the Menu key (offscreen has no such key).
        const QList<MenuItem> byMenuKey = MenuOpenedBy([focus] {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, focus->rect().center());
            QApplication::sendEvent(focus, &menu);
        });

        // Two empty menus would have equal sizes, and first() needs at least one item. This check
        // and the next guard both.
        QVERIFY(!byMenuKey.isEmpty());
        QCOMPARE(byShiftF10.size(), byMenuKey.size());
        QCOMPARE(byShiftF10.first().name, first);
        // Qt menus can carry the shortcut in the item's text after a tab, and a screen reader
        // would then read it as part of the name.
        for (const MenuItem& item : byShiftF10) {
            QVERIFY2(!item.name.contains('\t') && !item.name.contains("Ctrl"),
                     qPrintable(item.name));
        }
        if (first == "Undo") {
            // Compared with the desktop's own undo binding in its native spelling, so the test
            // does not fix one key combination.
            QCOMPARE(byShiftF10.first().keys,
                     QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText));
        }
    }

    // Opening each window puts the focus where the user types first.
    void windowsOpenWithTheFocusInTheirEntry_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("focus");
        QTest::newRow("password") << 4 << "form4.Text1";
        QTest::newRow("compose") << 2 << "form2.Text1";
        QTest::newRow("decrypt") << 3 << "form3.Text4";
    }
    void windowsOpenWithTheFocusInTheirEntry() {
        QFETCH(int, window);
        QFETCH(QString, focus);
        forms::Program program;
        Open(program, window);
        // For the compose window the focus has to move over from the password window, which Open
        // passes through, so the check waits for it.
        QTRY_COMPARE(Name(program, QApplication::focusWidget()), focus);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
