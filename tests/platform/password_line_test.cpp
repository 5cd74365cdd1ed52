// The password entry edits exactly as Qt's own password line edit does, while Qt never holds a
// unit of what was typed. Each case runs the same steps on both and compares them. On X11, for
// the selection that the middle button pastes.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <functional>
#include <vector>

#include "platform/password_line.h"

namespace {

using Step = std::function<void(QLineEdit&)>;

// ASCII as QTest types it; any other character as a layout sends it, one key per character.
Step Type(const QString& text) {
    // Captures the text by copy because a step runs long after the call that made it has returned.
    return [text](QLineEdit& line) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].unicode() < 0x80) {
                QTest::keyClick(&line, text[i].toLatin1());
                continue;
            }
            // A surrogate pair goes out as one key event. With a pair at index 1, units is 2 and i
            // becomes 2 at the end of the round, then 3 by the loop's own step, so the low half is
            // not sent again.
            const qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, units));
            QApplication::sendEvent(&line, &press);
            i += units - 1;
        }
    };
}

Step Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    return [=](QLineEdit& line) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(&line, key, modifiers);
        }
    };
}

// A key whose text is not what its key code would type, as keyboard layouts send.
Step PressWithText(const QString& text, Qt::KeyboardModifiers modifiers) {
    return [=](QLineEdit& line) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, text);
        QApplication::sendEvent(&line, &press);
    };
}

Step Clipboard(const QString& text, QClipboard::Mode mode = QClipboard::Clipboard) {
    // The line is ignored, as the clipboard belongs to the whole application. The step runs once
    // for each line and sets the same text both times.
    return [=](QLineEdit&) { QGuiApplication::clipboard()->setText(text, mode); };
}

Step MiddleClick(int x) {
    return [x](QLineEdit& line) {
        QTest::mouseClick(&line, Qt::MiddleButton, {}, QPoint(x, line.height() / 2));
    };
}

Step Compose(const QString& preedit, const QString& commit, int from = 0, int length = 0) {
    return [=](QLineEdit& line) {
        QInputMethodEvent event(preedit, {});
        // The range to replace counts from the cursor: -1 and 1 mean the one character before it.
        // In the composed text case "ab" becomes "abé" and then "abü".
        event.setCommitString(commit, from, length);
        QApplication::sendEvent(&line, &event);
    };
}

Step Drop(const QString& text, int x) {
    return [=](QLineEdit& line) {
        // The drop event only points to this object, so it has to live until the event has been
        // handled, which the direct call below ensures.
        QMimeData data;
        data.setText(text);
        QDropEvent drop(QPointF(x, line.height() / 2), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        // Qt routes a drop only to the target of a drag under way: straight to the line here.
        static_cast<QObject&>(line).event(&drop);
    };
}

Step PasteFromMenu() {
    return [](QLineEdit& line) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                line.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&line, &event);
        // The menu pops up without blocking, so the step continues while it is open and can find
        // it as the active popup.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        for (QAction* action : menu->actions()) {
            // Compares only the start because Qt may append the shortcut to the action's text, and
            // uses the line edit's own translation so that the match does not depend on the
            // language.
            if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                action->trigger();
            }
        }
        // Closed before the step ends, so that the same step on the other line finds its own menu
        // and not this one.
        menu->close();
    };
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// No expected text is written down, since Qt's own line edit supplies it. For example, "abcdef"
// with the cursor two to the left stands at 4; Backspace takes the d and Delete the e, leaving
// "abcf".
std::vector<Case> Cases() {
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
    // U+200D, the zero width joiner, is a format character. Qt's line edit accepts such characters
    // even with Ctrl held, while it refuses an ordinary letter like the q in that case.
    const QString joiner(QChar(0x200D));
    return {
        {"typing", {Type("Se cr!")}},
        {"typing over a selection",
         {Type("abcdef"), Press(Qt::Key_Home), Press(Qt::Key_Right, Qt::ShiftModifier, 2),
          Type("XY")}},
        {"backspace and delete inside",
         {Type("abcdef"), Press(Qt::Key_Left, {}, 2), Press(Qt::Key_Backspace),
          Press(Qt::Key_Delete)}},
        {"words deleted either way",
         {Type("ab cd ef"), Press(Qt::Key_Left, {}, 4),
          Press(Qt::Key_Backspace, Qt::ControlModifier), Type("x"),
          Press(Qt::Key_Delete, Qt::ControlModifier)}},
        {"select all, then type",
         {Type("old one"), Press(Qt::Key_A, Qt::ControlModifier), Type("new")}},
        {"undo clears", {Type("abc"), Press(Qt::Key_Z, Qt::ControlModifier), Type("d")}},
        {"characters beyond one unit and private use",
         {Type(pair + QString::fromUtf8("é") + QChar(0xE001) + pair), Press(Qt::Key_Backspace),
          Press(Qt::Key_Left), Type(QChar(0xE000))}},
        // Qt deletes half a pair here, and then the other half alone.
        {"halves of a pair deleted one at a time",
         {Type("a" + pair + pair + "b"), Press(Qt::Key_Home), Press(Qt::Key_Right),
          Press(Qt::Key_Delete), Press(Qt::Key_Right, {}, 2), Press(Qt::Key_Backspace)}},
        {"Ctrl types a joiner, nothing else",
         {Type("a"), PressWithText(joiner, Qt::ControlModifier | Qt::ShiftModifier),
          PressWithText("q", Qt::ControlModifier | Qt::ShiftModifier)}},
        {"paste by key over a selection",
         {Type("abcd"), Press(Qt::Key_Left, Qt::ShiftModifier, 2), Clipboard("P€ste"),
          Press(Qt::Key_V, Qt::ControlModifier)}},
        {"paste by Shift+Insert",
         {Clipboard("ins"), Type("a"), Press(Qt::Key_Insert, Qt::ShiftModifier)}},
        {"paste from the menu", {Type("ab"), Clipboard("menu"), PasteFromMenu()}},
        {"paste by the middle button",
         {Type("abcd"), Clipboard("middle", QClipboard::Selection), MiddleClick(2)}},
        {"composed text",
         {Type("ab"), Compose("e", {}), Compose({}, "é"), Compose({}, "ü", -1, 1)}},
        {"dropped text", {Type("abcd"), Drop("dropped", 2)}},
    };
}

// Private use only: U+E000 to U+F8FF, and U+F0000 to U+10FFFF as surrogate halves.
bool HoldsOnlyStandIns(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar unit) {
        const char16_t c = unit.unicode();
        // U+F0000 has the high half 0xDB80, and the low halves run up to 0xDFFF, so one range
        // covers both halves. The pair used in the cases is caught by its high half, 0xD83D, which
        // lies below the range.
        return (c >= 0xE000 && c < 0xF900) || (c >= 0xDB80 && c < 0xE000);
    });
}

}  // namespace

class PasswordLineTest : public QObject {
    Q_OBJECT
  private slots:
    void editsAsQtDoesWithoutHoldingWhatWasTyped() {
        for (const Case& one : Cases()) {
            // New widgets for every case, so that no text, selection or undo history carries over.
            // The window is declared first and so destroyed last, after both lines have detached
            // themselves from it.
            QWidget window;
            platform::PasswordLine entry(&window);
            QLineEdit reference(&window);
            reference.setEchoMode(QLineEdit::Password);
            reference.move(0, 40);
            window.show();
            // Both lines finish a step before the next one starts. Steps that use the clipboard or
            // a popup thus meet the same state on either line.
            for (const Step& step : one.steps) {
                step(entry);
                step(reference);
            }
            // Guards against a case that proves nothing: if the keys reached neither line, two
            // empty texts would compare as equal.
            QVERIFY2(!reference.text().isEmpty(), one.name);
            QVERIFY2(
                entry.Typed() == reference.text(),
                qPrintable(
                    QString("%1: %2 against %3").arg(one.name, entry.Typed(), reference.text())));
            QVERIFY2(entry.cursorPosition() == reference.cursorPosition(), one.name);
            QVERIFY2(entry.displayText() == reference.displayText(), one.name);
            // Typed() gives the real characters, while text() is what Qt holds. That must be
            // private use units alone, even when ordinary letters were typed.
            QVERIFY2(HoldsOnlyStandIns(entry.text()), one.name);
        }
    }

    // More edits than there are stand-ins: the text is renewed, nothing typed is lost.
    void outlastsEveryStandIn() {
        QWidget window;
        platform::PasswordLine entry(&window);
        window.show();
        QTest::keyClicks(&entry, "keep");
        // Puts the cursor between the second e and the p, so a renewal of the text has characters
        // to preserve on both sides of it.
        QTest::keyClick(&entry, Qt::Key_Left);
        for (qsizetype i = 0; i < platform::PasswordLine::kCapacity; ++i) {
            QTest::keyClicks(&entry, "x");
            QTest::keyClick(&entry, Qt::Key_Backspace);
        }
        QTest::keyClicks(&entry, "!");
        QCOMPARE(entry.Typed(), QString("kee!p"));
        // The "!" went in at position 3, so the cursor must stand at 4, just before the p. A
        // renewal that moved the cursor to the end would show up here.
        QCOMPARE(entry.cursorPosition(), 4);
        QVERIFY(HoldsOnlyStandIns(entry.text()));
    }

    void settingTheTextReplacesWhatWasTyped() {
        QWidget window;
        platform::PasswordLine entry(&window);
        QTest::keyClicks(&entry, "typed");
        entry.SetTyped(u"set");
        QCOMPARE(entry.Typed(), QString("set"));
        entry.SetTyped({});
        QVERIFY(entry.text().isEmpty());
        QCOMPARE(entry.Typed(), QString());
    }
};

QTEST_MAIN(PasswordLineTest)
#include "password_line_test.moc"
