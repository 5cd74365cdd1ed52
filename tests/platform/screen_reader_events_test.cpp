// What the text areas tell a screen reader as their text and selection change: a reader that
// is not told of a deletion reads text that is gone, and one not told that a selection ended
// still reads it as selected.
#include <QAccessible>
#include <QtTest>
#include <functional>
#include <vector>

#include "platform/text_box.h"
#include "shown_text_box.h"

namespace {

// A text box shown and focused, holding "Dear Ann,\r\nMeet me" with the caret at its end.
struct Box : ShownTextBox {
    explicit Box(const platform::TextBoxLook& look) : ShownTextBox(look, "Dear Ann,\r\nMeet me") {
        QCoreApplication::processEvents();
        Text().setCursorPosition(18);
    }
};

// One text event as told: the place of a removal and what went, or a selection's ends.
struct Told {
    QAccessible::Event type;
    int start;
    int end;  // -1 for a removal
    QString text;
};

// Takes every event told while it lives, in place of Qt's delivery.
class Recorder {
  public:
    Recorder() {
        current = this;
        previous_ = QAccessible::installUpdateHandler(&Recorder::Take);
    }
    ~Recorder() {
        QAccessible::installUpdateHandler(previous_);
        current = nullptr;
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool Saw(const Told& expected) const {
        return std::any_of(told_.begin(), told_.end(), [&expected](const Told& t) {
            return t.type == expected.type && t.start == expected.start && t.end == expected.end &&
                   t.text == expected.text;
        });
    }
    QByteArray Listed() const {
        QByteArray list;
        for (const Told& t : told_) {
            list += "0x" + QByteArray::number(int(t.type), 16) + " " + QByteArray::number(t.start) +
                    " " + QByteArray::number(t.end) + " \"" + t.text.toUtf8() + "\"; ";
        }
        return list;
    }

  private:
    static void Take(QAccessibleEvent* event) {
        if (event->type() == QAccessible::TextRemoved) {
            const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            current->told_.push_back(
                {event->type(), removed->changePosition(), -1, removed->textRemoved()});
        } else if (event->type() == QAccessible::TextSelectionChanged) {
            const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            current->told_.push_back(
                {event->type(), selection->selectionStart(), selection->selectionEnd(), {}});
        }
    }

    static inline Recorder* current = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    std::vector<Told> told_;
};

using Action = std::function<void(Box&)>;

Action Press(Qt::Key key) {
    return [key](Box& box) { QTest::keyClick(box.box.Editor(), key); };
}

Action Then(Action first, Action second) {
    return [first, second](Box& box) {
        first(box);
        second(box);
    };
}

void SelectMeet(Box& box) {
    box.Text().setSelection(0, 11, 15);
}

struct Case {
    const char* name;
    Action action;
    std::vector<Told> expected;
};

void ExpectTold(const platform::TextBoxLook& look, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Box box(look);
        (void)box.Accessible();  // a reader is there before the change
        const Recorder recorder;
        c.action(box);
        for (const Told& expected : c.expected) {
            QVERIFY2(recorder.Saw(expected), QByteArray(c.name) + ": " + recorder.Listed());
        }
    }
}

constexpr auto kRemoved = QAccessible::TextRemoved;
constexpr auto kSelection = QAccessible::TextSelectionChanged;

}  // namespace

class ScreenReaderEventsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt turns accessibility on once it has reached the accessibility bus; before that, and on
    // a platform without accessibility, nothing is told.
    void initTestCase() { QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000); }

    void editorTellsDeletionsAndEndedSelections() {
        const Action setText = [](Box& box) { box.box.SetText("new"); };
        ExpectTold(
            {.multiLine = true},
            {
                {"Backspace", Press(Qt::Key_Backspace), {{kRemoved, 17, -1, "e"}}},
                {"Backspace over CR LF",
                 Then([](Box& box) { box.Text().setCursorPosition(11); }, Press(Qt::Key_Backspace)),
                 {{kRemoved, 9, -1, "\r\n"}}},
                {"a screen reader's deletion",
                 [](Box& box) { box.Editing().deleteText(0, 5); },
                 {{kRemoved, 0, -1, "Dear "}}},
                {"Delete on a selection",
                 Then(SelectMeet, Press(Qt::Key_Delete)),
                 {{kRemoved, 11, -1, "Meet"}, {kSelection, 11, 11, {}}}},
                {"typing over a selection",
                 Then(SelectMeet, Press(Qt::Key_X)),
                 {{kRemoved, 11, -1, "Meet"}, {kSelection, 12, 12, {}}}},
                {"Right on a selection",
                 Then(SelectMeet, Press(Qt::Key_Right)),
                 {{kSelection, 15, 15, {}}}},
                {"the program's new text",
                 Then(SelectMeet, setText),
                 {{kRemoved, 0, -1, "Dear Ann,\r\nMeet me"}, {kSelection, 0, 0, {}}}},
            });
    }

    void viewTellsEndedSelections() {
        const Action setText = [](Box& box) { box.box.SetText("new"); };
        ExpectTold(
            {.multiLine = true, .readOnly = true},
            {
                {"Right on a selection",
                 Then(SelectMeet, Press(Qt::Key_Right)),
                 {{kSelection, 16, 16, {}}}},
                {"the program's new text", Then(SelectMeet, setText), {{kSelection, 0, 0, {}}}},
            });
    }
};

QTEST_MAIN(ScreenReaderEventsTest)
#include "screen_reader_events_test.moc"
