// What a screen reader finds in each window: every control the user sees, with its role, name
// and state, and nothing the window keeps hidden or under another control.
#include <QAccessible>
#include <QSet>

#include "form_test_support.h"
#include "platform/accessible_text_box.h"
#include "platform/accessible_text_view.h"
#include "platform/busy_window.h"

using namespace forms_test;

namespace {

const QString kPassword = "Secret";

// Brings a window to the state a data row describes. Only window 3 looks at `decrypted`, so the
// flag has no effect on other rows. A failed QVERIFY in here returns from this helper only: the
// test is marked as failed, but its body goes on.
void Open(forms::Program& program, int window, bool decrypted) {
    switch (window) {
        case 2:
            QVERIFY(OpenComposeWindow(program, kPassword));
            return;
        case 3:
            OpenDecryptWindow(program, Sealed("hello", kPassword));
            if (decrypted) {
                // The clipboard text alone leaves the window in its "received" state. The right
                // password and a press of the button, with nothing reported by Click, take it to
                // the "decoded" state.
                Type(program.form3->Text4, kPassword);
                QVERIFY(Click(program.form3->SSCommand1).empty());
            }
            return;
        default:
            FormOf(program, window).Show();
    }
}

// Every object reached from the window's interface by going down through children, with the
// parent each claims, which must be the one it was reached from.
QSet<QObject*> Tree(QAccessibleInterface* root) {
    QSet<QObject*> seen;
    // The list serves as a stack, so no recursion is needed. The order of the walk does not
    // matter, because the result is a set.
    QList<QAccessibleInterface*> todo{root};
    while (!todo.isEmpty()) {
        QAccessibleInterface* at = todo.takeLast();
        // Objects are kept rather than interfaces, so that callers can ask for a widget directly.
        // The root itself goes in too, but its own parent is not checked.
        seen.insert(at->object());
        for (int i = 0; i < at->childCount(); ++i) {
            QAccessibleInterface* child = at->child(i);
            if (child == nullptr) {
                qFatal("a missing child");
            }
            // The link is checked both ways: the child's index must lead back to i, and its parent
            // must be the object just left. This function returns a value, so QVERIFY, which
            // returns nothing, cannot be used here; qFatal ends the whole run instead.
            if (at->indexOfChild(child) != i || child->parent()->object() != at->object()) {
                qFatal("a child that does not know its place");
            }
            todo.append(child);
        }
    }
    return seen;
}

// Every text an interface in the tree gives out, in every form a screen reader asks for.
QStringList TextsIn(QAccessibleInterface* root) {
    QStringList texts;
    QList<QAccessibleInterface*> todo{root};
    while (!todo.isEmpty()) {
        QAccessibleInterface* at = todo.takeLast();
        // The same text may come back under more than one kind, and kinds that are not set give
        // empty strings. All are kept, since callers either search the joined list or count exact
        // entries.
        for (auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
            texts.append(at->text(kind));
        }
        // Objects without a text interface give null and are passed over. For the others the full
        // content is read by range, as a reader would, in case it shows something the value leaves
        // out.
        if (QAccessibleTextInterface* text = at->textInterface()) {
            texts.append(text->text(0, text->characterCount()));
        }
        for (int i = 0; i < at->childCount(); ++i) {
            todo.append(at->child(i));
        }
    }
    return texts;
}

}  // namespace

// Each test builds its own Program, so no window state passes from one to the next. The interfaces
// come straight from QAccessible, with no screen reader running; Qt's cache owns them, so nothing
// here deletes them.
class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    // The window numbers are those FormOf takes, and they skip 5.
    void windowsAreWindowsNamedByTheirCaption_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main menu") << 1 << "Quillmoor Encryption 2.0";
        QTest::newRow("compose") << 2 << "Type Text In Text Box And Then Choose Encryption Code";
        QTest::newRow("decrypt")
            << 3 << "Enter Decryption Password And Press \"Decrypt Message\" Button";
        QTest::newRow("password") << 4 << "Recipient Will Need This Password To Access Document";
        QTest::newRow("help") << 6 << "Help and Info................";
    }
    void windowsAreWindowsNamedByTheirCaption() {
        QFETCH(int, window);
        QFETCH(QString, caption);
        forms::Program program;
        // The caption must hold in the state a user first meets, so windows 2 and 3 are opened
        // with a password or a message in place, and not just shown.
        Open(program, window, false);
        QAccessibleInterface* form =
            QAccessible::queryAccessibleInterface(&FormOf(program, window));
        QCOMPARE(form->role(), QAccessible::Window);
        QCOMPARE(form->text(QAccessible::Name), caption);
    }

    // Absent rows are controls the user cannot see: hidden, or wholly under another control.
    void controlsInTheTree_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("decrypted");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");  // -1: absent from the tree
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");  // flags that must be set
        // No QAccessible role is negative, so -1 cannot be mistaken for one.
        const int absent = -1;
        // The enumerators are copied into ints because the column was declared as int, and QTest
        // stops the run when a value's type differs from its column's. The test casts back to a
        // Role when it compares.
        const int button = QAccessible::Button;
        const int text = QAccessible::EditableText;
        const int label = QAccessible::StaticText;
        const int picture = QAccessible::Graphic;
        const int panel = QAccessible::Pane;
        // The return type has to be spelled out: a plain lambda would drop the reference and try
        // to copy the QTestData.
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // An empty name is an expectation as well: the frame is decoration and must be in the tree
        // without a name. Only in absent rows are the name and state left unread.
        row("menu frame") << 1 << false << "form1.SSPanel1" << panel << ""
                          << "";
        row("menu logo") << 1 << false << "form1.Image4" << picture << "Quillmoor"
                         << "";
        row("menu picture 1") << 1 << false << "form1.Image1" << picture
                              << "A desktop computer whose screen shows a scrawled letter"
                              << "";
        row("menu picture 2") << 1 << false << "form1.Image2" << picture
                              << "A desktop computer whose screen shows a capital A"
                              << "";
        row("Encrypt") << 1 << false << "form1.SSCommand1" << button << "Encrypt"
                       << "focusable";
        row("Decrypt") << 1 << false << "form1.SSCommand2" << button << "Decrypt"
                       << "focusable";
        row("Exit") << 1 << false << "form1.SSCommand3" << button << "Exit To Windows"
                    << "focusable";
        row("Help") << 1 << false << "form1.SSCommand4" << button << "Help"
                    << "focusable";

        row("compose logo") << 2 << false << "form2.Image4" << picture << "Quillmoor"
                            << "";
        // The flags are a minimum. Here "focusable" is not listed and so is not checked, while
        // "focused" demands that the window opens with the cursor in the message.
        row("message") << 2 << false << "form2.Text1" << text << "Message"
                       << "focused multiline";
        row("envelope") << 2 << false << "form2.Text2" << absent << ""
                        << "";
        row("Code 1") << 2 << false << "form2.SSCommand1" << button << "Encrypt Using Code 1"
                      << "focusable";
        row("Code 2") << 2 << false << "form2.SSCommand2" << button << "Encrypt Using Code 2"
                      << "focusable";
        row("compose return") << 2 << false << "form2.SSCommand3" << button << "Return To Main Menu"
                              << "focusable";

        row("decrypt logo") << 3 << false << "form3.Image4" << picture << "Quillmoor"
                            << "";
        row("spare box, under the logo") << 3 << false << "form3.Text1" << absent << ""
                                         << "";
        // Text2 and Text3 trade places on decryption. Before it the received text is found and the
        // decoded box is covered; the rows with `decrypted` set to true expect the reverse.
        row("received text") << 3 << false << "form3.Text2" << text << "Received text"
                             << "readonly multiline focusable";
        row("decoded, covered") << 3 << false << "form3.Text3" << absent << ""
                                << "";
        row("last six") << 3 << false << "form3.Label1" << absent << ""
                        << "";
        row("reference password") << 3 << false << "form3.Label2" << absent << ""
                                  << "";
        row("prompt") << 3 << false << "form3.Label3" << label << "Enter Password"
                      << "";
        // The entry carries the same name as the prompt label beside it, so a reader that lands on
        // the field says what to type. Role and state tell the two apart.
        row("password entry") << 3 << false << "form3.Text4" << text << "Enter Password"
                              << "password focused";
        row("Decrypt Message") << 3 << false << "form3.SSCommand1" << button << "Decrypt Message"
                               << "focusable";
        row("decrypt return") << 3 << false << "form3.SSCommand3" << button << "Return To Main Menu"
                              << "focusable";
        row("decrypt stud") << 3 << false << "form3.SSPanel8" << panel << ""
                            << "";
        row("received, hidden") << 3 << true << "form3.Text2" << absent << ""
                                << "";
        // Absent both before and after decryption, but for different reasons: first the box lies
        // under the logo, then it is hidden.
        row("spare, hidden") << 3 << true << "form3.Text1" << absent << ""
                             << "";
        row("decoded message") << 3 << true << "form3.Text3" << text << "Decoded message"
                               << "readonly multiline focusable";
        row("reference password after") << 3 << true << "form3.Label2" << absent << ""
                                        << "";

        row("password logo") << 4 << false << "form4.Image4" << picture << "Quillmoor"
                             << "";
        row("password prompt") << 4 << false << "form4.Label1" << label
                               << "Enter 6 Digit Encryption Password"
                               << "";
        // As in the decrypt window, the field takes the wording of its prompt for its name and
        // must be marked as a password, so that a reader does not speak what is typed.
        row("new password") << 4 << false << "form4.Text1" << text
                            << "Enter 6 Digit Encryption Password"
                            << "password focused";
        row("encoded password") << 4 << false << "form4.Text2" << absent << ""
                                << "";
        row("Ok") << 4 << false << "form4.SSCommand1" << button << "Ok"
                  << "focusable";
        row("password stud") << 4 << false << "form4.SSPanel8" << panel << ""
                             << "";

        row("help logo") << 6 << false << "form6.Image4" << picture << "Quillmoor"
                         << "";
        row("help text") << 6 << false << "form6.Text1" << text << "Help"
                         << "focusable readonly multiline";
        row("help ground, under the text") << 6 << false << "form6.Shape1" << absent << ""
                                           << "";
        row("help return") << 6 << false << "form6.SSCommand1" << button << "Return To Program"
                           << "focusable";
    }
    void controlsInTheTree() {
        QFETCH(int, window);
        QFETCH(bool, decrypted);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, state);
        forms::Program program;
        Open(program, window, decrypted);
        // Focus may arrive only after the window has been activated, which takes turns of the
        // event loop. Reading the state before that could miss "focused" in rows that ask for it.
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        // A text box is in the tree as the field itself, standing for the editor inside it.
        QWidget* editor = Control(program, control);
        QObject* widget = editor;
        // For a control that is not a text box this gives null, and the widget itself is then
        // looked for. For a text box the search moves from the editor to the box.
        if (platform::TextBox* box = platform::TextBoxOfEditor(editor)) {
            widget = box;
            // This stands before the check for absent rows, so an editor must stay out of the tree
            // even when its box is expected to be missing too.
            QVERIFY(!Tree(QAccessible::queryAccessibleInterface(&FormOf(program, window)))
                         .contains(editor));
        }
        // Building the tree also checks the parent and child links of the entire window, so any
        // row can stop the run over a control other than its own.
        const QSet<QObject*> tree =
            Tree(QAccessible::queryAccessibleInterface(&FormOf(program, window)));

        if (role == -1) {
            QVERIFY(!tree.contains(widget));
            return;
        }
        QVERIFY(tree.contains(widget));
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(found->role(), QAccessible::Role(role));
        QCOMPARE(found->text(QAccessible::Name), name);
        const QAccessible::State has = found->state();
        // Only these five words can be used in the state column. Looking up another one gives
        // false, so a misspelt flag fails its row instead of passing unnoticed.
        const QHash<QString, bool> flags{{"focusable", has.focusable},
                                         {"focused", has.focused},
                                         {"password", has.passwordEdit},
                                         {"readonly", has.readOnly},
                                         {"multiline", has.multiLine}};
        // Splitting an empty state would otherwise give one empty word, which is not in the table
        // and would fail every row that asks for no flags. "focused multiline" gives two lookups.
        for (const QString& flag : state.split(' ', Qt::SkipEmptyParts)) {
            QVERIFY2(flags[flag], qPrintable(flag));
        }
        // A control in the tree must not call itself invisible, or a reader could skip it although
        // it is there.
        QVERIFY(!has.invisible);
    }

    // The received text read as a screen reader reads it, then the decoded message once the
    // password is right; the typed and the reference password appear nowhere.
    void theMessageIsReadAndNoPasswordIs() {
        forms::Program program;
        const QString envelope = Sealed("Dear Ann,\r\nMeet me at five.", kPassword);
        OpenDecryptWindow(program, envelope);
        QAccessibleInterface* form = QAccessible::queryAccessibleInterface(&*program.form3);
        QAccessibleTextInterface* received =
            QAccessible::queryAccessibleInterface(program.form3->Text2.Editor())->textInterface();
        // The length is compared with the envelope as received, and the text with its
        // ShownForReading form. Both can hold only if that form keeps the number of characters, so
        // offsets mean the same in either.
        QCOMPARE(received->characterCount(), envelope.size());
        QCOMPARE(received->text(0, received->characterCount()),
                 platform::ShownForReading(envelope));
        Type(program.form3->Text4, kPassword);
        // The password has been typed but not yet used, which is when the entry could give it
        // away. Joining lets contains find it inside a longer text, and the '|' keeps a match from
        // running across two neighbouring texts.
        QVERIFY(!TextsIn(form).join('|').contains(kPassword));

        QVERIFY(Click(program.form3->SSCommand1).empty());

        QAccessibleTextInterface* decoded =
            QAccessible::queryAccessibleInterface(program.form3->Text3.Editor())->textInterface();
        QVERIFY(decoded != nullptr);
        const QString shown = decoded->text(0, decoded->characterCount());
        // The message is followed directly by the marker, on the same line. The next check
        // compares the whole text, with whatever comes after the marker.
        QVERIFY(shown.startsWith("Dear Ann,\r\nMeet me at five." + kMarker));
        QCOMPARE(shown, Opened(envelope));
        int start = 0;
        int end = 0;
        // "Dear Ann," fills offsets 0 to 8 and CR LF 9 and 10, so "Meet" is 11 to 14 and offset 13
        // lies inside it. Offset 2 lies in the first line, which must come back without its line
        // end.
        QCOMPARE(decoded->textAtOffset(13, QAccessible::WordBoundary, &start, &end), "Meet");
        QCOMPARE(decoded->textAtOffset(2, QAccessible::LineBoundary, &start, &end), "Dear Ann,");
        // The line after the one at offset 2 begins with the 16 characters of "Meet me at five.";
        // the rest of it, from the marker on, is cut off before comparing.
        QCOMPARE(decoded->textAfterOffset(2, QAccessible::LineBoundary, &start, &end).left(16),
                 "Meet me at five.");
        // The reference password is worked out from the envelope. It is looked for after
        // decryption, when the window has had reason to use it, and so is the typed one again.
        const QString reference = ReferencePassword(envelope);
        QVERIFY(!TextsIn(form).join('|').contains(kPassword));
        QVERIFY(!TextsIn(form).join('|').contains(reference));
    }

    // Between a window and its fields there is nothing unnamed that stands for a field: no
    // filler around each, none that says it has the focus; the window's focused child is the
    // field that has it.
    void fieldsAreNotWrapped_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("focused");
        QTest::newRow("compose") << 2 << "Message";
        QTest::newRow("decrypt") << 3 << "Enter Password";
        QTest::newRow("password") << 4 << "Enter 6 Digit Encryption Password";
    }
    void fieldsAreNotWrapped() {
        QFETCH(int, window);
        QFETCH(QString, focused);
        forms::Program program;
        Open(program, window, false);
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        QAccessibleInterface* form =
            QAccessible::queryAccessibleInterface(&FormOf(program, window));
        QStringList saidFocused;
        for (QObject* object : Tree(form)) {
            QAccessibleInterface* part = QAccessible::queryAccessibleInterface(object);
            // Client is the role Qt gives a plain widget that claims no other, so finding it means
            // that a bare container has slipped in between the window and its fields. The class
            // name in the message tells which.
            QVERIFY2(part->role() != QAccessible::Client, object->metaObject()->className());
            if (part->state().focused) {
                saidFocused.append(part->text(QAccessible::Name));
            }
        }
        // Comparing the complete list demands exactly one focused object: a wrapper that also
        // claimed the focus would add a second entry. With one entry the unordered set cannot
        // upset the comparison.
        QCOMPARE(saidFocused, QStringList{focused});
        // The same question asked from the top: the window itself must lead to the field, not to
        // something around it.
        QCOMPARE(form->focusChild()->text(QAccessible::Name), focused);
    }

    // A window at work says so in its state, and no longer once it is done. (Offscreen, no
    // event reaches a handler: the end-to-end test hears the changes over AT-SPI.)
    void aBusyWindowSaysSo() {
        forms::Program program;
        program.form3->Show();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&*program.form3);
        QVERIFY(!window->state().busy);
        platform::SetWindowBusy(*program.form3, true);
        QVERIFY(window->state().busy);
        // Being busy belongs to one window, so the main menu must not report it while the decrypt
        // window works.
        QVERIFY(!QAccessible::queryAccessibleInterface(&*program.form1)->state().busy);
        platform::SetWindowBusy(*program.form3, false);
        QVERIFY(!window->state().busy);
    }

    // The box's title names the alert, its icon is named, and its text is given once: a screen
    // reader reads the name, the description and the labels within.
    void messageBoxesAreAlertsWithTheirTextOnce() {
        forms::Program program;
        program.form4->Show();
        QString role;
        QString name;
        QStringList texts;
        QStringList pictures;
        // The timer is set before the key press because the box runs its own event loop, and the
        // key press does not return until the box is closed. The lambda runs inside that loop. It
        // only gathers values: a failed check there would leave the lambda early, with the box
        // still open.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(box);
            role = alert->role() == QAccessible::AlertMessage ? "alert" : "other";
            name = alert->text(QAccessible::Name);
            // The texts and pictures must be copied now, as the box may be gone once the lambda
            // has pressed its button.
            texts = TextsIn(alert);
            for (QObject* object : Tree(alert)) {
                QAccessibleInterface* part = QAccessible::queryAccessibleInterface(object);
                if (part->role() == QAccessible::Graphic) {
                    pictures.append(part->text(QAccessible::Name));
                }
            }
            // Pressing Ok ends the box's loop. Without it the key press below would never return.
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        // Nothing has been typed, so the password has 0 characters instead of 6 and the window
        // answers with the length box.
        QTest::keyClick(&program.form4->SSCommand1, Qt::Key_Return);
        QCOMPARE(role, "alert");
        QCOMPARE(name, "Invalid Password Length");
        // This counts entries equal to the full text. Two would mean a reader says it twice, for
        // instance once as the description and once as a label.
        QCOMPARE(texts.count("Password Must Be 6 Characters In Length"), 1);
        QCOMPARE(pictures, QStringList{"Information"});
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
