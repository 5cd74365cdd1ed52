// A screen reader reads a read-only box through its text interface: what the view shows, by
// character, word, row and line, with the caret and the selection, for a short letter and for
// 10 MB on one line.
#include <QAccessible>
#include <QtTest>

#include "platform/accessible_text_area.h"
#include "platform/accessible_text_view.h"
#include "platform/form.h"
#include "platform/text_box.h"
#include "platform/text_view.h"

namespace {

const platform::TextBoxLook kReadOnly{.multiLine = true, .readOnly = true};

class Window : public platform::Form {
  public:
    Window() : Form({"Test", {0, 0, 6000, 6000}}) {}
};

struct Shown {
    explicit Shown(const QString& text) : box(&window, {0, 0, 4500, 3000}, kReadOnly, text) {
        window.Show();
        box.SetFocus();
        QCoreApplication::processEvents();
    }
    platform::TextView& View() { return *qobject_cast<platform::TextView*>(box.Editor()); }
    QAccessibleTextInterface& Text() {
        return *QAccessible::queryAccessibleInterface(box.Editor())->textInterface();
    }
    Window window;
    platform::TextBox box;
};

}  // namespace

class AccessibleTextViewTest : public QObject {
    Q_OBJECT
  private slots:
    void textAroundAnOffset_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // "Dear Ann,\r\nMeet me\r\nBob": lines start at 0, 11 and 20.
        QTest::newRow("character") << 12 << int(QAccessible::CharBoundary) << "e"
                                   << "M"
                                   << "e";
        QTest::newRow("word") << 12 << int(QAccessible::WordBoundary) << "Meet"
                              << ","
                              << " ";
        QTest::newRow("word at a line's end") << 8 << int(QAccessible::WordBoundary) << ","
                                              << "Ann"
                                              << "Meet";
        QTest::newRow("line") << 15 << int(QAccessible::LineBoundary) << "Meet me"
                              << "Dear Ann,"
                              << "Bob";
        QTest::newRow("first line") << 0 << int(QAccessible::LineBoundary) << "Dear Ann,"
                                    << ""
                                    << "Meet me";
        QTest::newRow("last line") << 21 << int(QAccessible::LineBoundary) << "Bob"
                                   << "Meet me"
                                   << "";
        QTest::newRow("paragraph") << 9 << int(QAccessible::ParagraphBoundary) << "Dear Ann,"
                                   << ""
                                   << "Meet me";
    }
    void textAroundAnOffset() {
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, at);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Shown shown("Dear Ann,\r\nMeet me\r\nBob");
        auto type = QAccessible::TextBoundaryType(boundary);
        int start = -1;
        int end = -1;
        QCOMPARE(shown.Text().textAtOffset(offset, type, &start, &end), at);
        QCOMPARE(shown.Text().text(start, end), at);
        if (type == QAccessible::LineBoundary) {
            QCOMPARE(end - start, at.size());
        }
        QCOMPARE(shown.Text().textBeforeOffset(offset, type, &start, &end), before);
        QCOMPARE(shown.Text().textAfterOffset(offset, type, &start, &end), after);
    }

    // Control characters read as their visible symbols, line breaks as they are: the offsets
    // are the value's own, and no NUL goes out to a screen reader.
    void controlCharactersReadAsTheirSymbols() {
        Shown shown(QString("a") + QChar(0) + QChar(0x1B) + "b\r\nc");
        QCOMPARE(shown.Text().characterCount(), 7);
        QCOMPARE(shown.Text().text(0, 7), QString("a") + QChar(0x2400) + QChar(0x241B) + "b\r\nc");
        int start = 0;
        int end = 0;
        QCOMPARE(shown.Text().textAtOffset(1, QAccessible::CharBoundary, &start, &end),
                 QString(QChar(0x2400)));
    }

    // A whole text told as it changes is the text itself, shared, when nothing in it reads as a
    // symbol; a control character anywhere, around the blocks the test runs in, is still read
    // as its symbol.
    void aWholeTextIsToldWithoutACopy() {
        const QString plain = QString("Dear Ann,\r\n\tmeet me. ").repeated(5000);
        QCOMPARE(platform::ShownForReading(plain).constData(), plain.constData());
        for (const qsizetype at : {0, 63, 64, 65, 127, 1000, 99'999}) {
            QString text = plain.left(100'000);
            text[at] = QChar(0x7F);
            const QString told = platform::ShownForReading(text);
            QCOMPARE(told[at], QChar(0x2421));
            QCOMPARE(told, platform::ShownForReading(QStringView(text)));
        }
    }

    void caretAndSelectionGoBothWays() {
        Shown shown("Dear Ann,\r\nMeet me");
        QTest::keyClick(shown.box.Editor(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(shown.box.Editor(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(shown.Text().cursorPosition(), 2);
        QCOMPARE(shown.Text().selectionCount(), 1);
        int start = -1;
        int end = -1;
        shown.Text().selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 2));

        shown.Text().setSelection(0, 11, 15);
        QCOMPARE(shown.View().Anchor(), 11);
        QCOMPARE(shown.View().CursorPosition(), 15);
        shown.Text().setCursorPosition(10);  // inside the CR LF: kept before it
        QCOMPARE(shown.View().CursorPosition(), 9);
        QCOMPARE(shown.Text().selectionCount(), 0);
    }

    // 10 MB on one line, as an envelope usually comes: every question answers from the part
    // it is about.
    void tenMegabytesOnOneLine() {
        QString text = QString("word ").repeated(2'000'000);
        text[7'000'002] = QChar(0);
        Shown shown(text);
        QAccessibleTextInterface& read = shown.Text();
        QCOMPARE(read.characterCount(), 10'000'000);
        int start = 0;
        int end = 0;
        QCOMPARE(read.textAtOffset(5'000'002, QAccessible::WordBoundary, &start, &end), "word");
        QCOMPARE(std::pair(start, end), std::pair(5'000'000, 5'000'004));
        const QString row = read.textAtOffset(5'000'002, QAccessible::LineBoundary, &start, &end);
        QVERIFY(start <= 5'000'002 && 5'000'002 < end);
        QVERIFY2(row.size() > 10 && row.size() <= 1024, QByteArray::number(row.size()));
        QCOMPARE(read.text(7'000'000, 7'000'005), QString("wo") + QChar(0x2400) + "d ");
        read.setCursorPosition(9'999'999);
        QCOMPARE(shown.View().CursorPosition(), 9'999'999);
        QVERIFY(!read.characterRect(9'999'999).isEmpty());  // scrolled into view
        QCOMPARE(read.textAtOffset(9'999'996, QAccessible::WordBoundary, &start, &end), "word");
    }
};

QTEST_MAIN(AccessibleTextViewTest)
#include "accessible_text_view_test.moc"
