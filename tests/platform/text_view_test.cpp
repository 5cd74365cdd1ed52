// A read-only multi-line box shows its value through a view that indexes the value's lines
// instead of copying it: what the view shows per line, what it copies out, and where it
// scrolls to.
#include <QScrollBar>
#include <QtTest>

#include "platform/clipboard.h"
#include "platform/display_lines.h"
#include "platform/form.h"
#include "platform/look.h"
#include "platform/text_box.h"
#include "platform/text_view.h"

namespace {

const platform::TextBoxLook kReadOnly{.multiLine = true,
                                      .readOnly = true,
                                      .font = platform::ComicSans975Bold,
                                      .foreground = platform::Maroon,
                                      .background = platform::Peach};
const QString kUntouched = "clipboard before the test";
const QString kGrinning = QString::fromUtf8("\U0001F600");

QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (char16_t unit : units) {
        text.append(QChar(unit));
    }
    return text;
}

QString NumberedLines(int from, int to) {
    QStringList lines;
    for (int line = from; line <= to; ++line) {
        lines.append(QString("line %1").arg(line));
    }
    return lines.join("\r\n");
}

class Window : public platform::Form {
  public:
    Window() : Form({"Test", {0, 0, 6000, 6000}}) {}
};

// A shown read-only box and its view, ready for keys.
struct ShownBox {
    explicit ShownBox(const QString& text) : box(&window, {0, 0, 4500, 3000}, kReadOnly, text) {
        window.Show();
        box.SetFocus();
        QCoreApplication::processEvents();
    }
    platform::TextView& View() { return *qobject_cast<platform::TextView*>(box.Editor()); }
    QImage Picture() { return View().viewport()->grab().toImage(); }

    Window window;
    platform::TextBox box;
};

void Press(QWidget* target, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The middle of a row of single-height text, from the view's top.
int RowMiddle(const platform::TextView& view, int row) {
    const int spacing = view.fontMetrics().lineSpacing();
    return 4 + spacing * row + spacing / 2;
}

}  // namespace

class TextViewTest : public QObject {
    Q_OBJECT
  private slots:
    void linesEndAtEveryKindOfBreakAndFoldWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QString x1023(1023, 'x');
        const QString x1024(1024, 'x');
        QTest::newRow("empty") << QString() << QStringList{""};
        QTest::newRow("CR LF is one break") << QString("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("lone CR") << QString("a\rb") << QStringList{"a", "b"};
        QTest::newRow("lone LF") << QString("a\nb") << QStringList{"a", "b"};
        QTest::newRow("LF CR is two breaks") << QString("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("CR before CR LF") << QString("a\r\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("break at the end") << QString("a\r\n") << QStringList{"a", ""};
        QTest::newRow("only breaks") << QString("\r\n\n\r") << QStringList{"", "", "", ""};
        QTest::newRow("controls as symbols, tab NBSP and separators kept")
            << Units({0, '\t', 0x1B, 0x7F, 0x85, 0x9F, 0xA0, 0x2028, 0x2029})
            << QStringList{
                   Units({0x2400, '\t', 0x241B, 0x2421, 0xFFFD, 0xFFFD, 0xA0, 0x2028, 0x2029})};
        QTest::newRow("1024 units stay one line") << x1024 << QStringList{x1024};
        QTest::newRow("1025 units fold after 1024") << x1024 + "y" << QStringList{x1024, "y"};
        QTest::newRow("a surrogate pair over the fold stays whole")
            << x1023 + kGrinning + "y" << QStringList{x1023 + kGrinning, "y"};
        QTest::newRow("a break right at the fold adds no empty line")
            << x1024 + "\r\nb" << QStringList{x1024, "b"};
        QTest::newRow("a long line folds again and again")
            << QString(2500, 'z')
            << QStringList{QString(1024, 'z'), QString(1024, 'z'), QString(452, 'z')};
    }
    void linesEndAtEveryKindOfBreakAndFoldWhole() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        platform::DisplayLines index;
        index.Build(text);
        QStringList shown;
        for (qsizetype line = 0; line < index.Count(); ++line) {
            const qsizetype start = index.Start(line);
            shown.append(platform::ShownLine(
                QStringView(text).sliced(start, index.End(text, line) - start)));
        }
        QCOMPARE(shown, lines);
    }

    void selectAllAndCopyGiveExactlyTheValue_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QString("one\r\ntwo\r\n");
        QTest::newRow("lone CR and LF") << QString("a\rb\nc\r");
        QTest::newRow("NUL and controls") << Units({0, 'a', 0, 1, 0x1B, 0x7F, 0x85, 'z', 0});
        QTest::newRow("tab and NBSP") << Units({'\t', 0xA0, ' ', 0xA0});
        QTest::newRow("separators") << Units({'x', 0x2028, 'y', 0x2029});
        QTest::newRow("astral") << kGrinning + " ok";
        QTest::newRow("folded long line") << QString(3000, 'q') + kGrinning + "\r\n" + "end";
    }
    void selectAllAndCopyGiveExactlyTheValue() {
        QFETCH(QString, text);
        ShownBox shown(text);
        platform::Clipboard::SetText(kUntouched);

        QTest::keyClick(shown.box.Editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(shown.box.Editor(), Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(platform::Clipboard::GetText(), text);
        QCOMPARE(shown.box.Text(), text);
    }

    void copyWithNothingSelectedLeavesTheClipboard() {
        ShownBox shown("some text");
        platform::Clipboard::SetText(kUntouched);
        QTest::keyClick(shown.box.Editor(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform::Clipboard::GetText(), kUntouched);
    }

    // From the left edge of one row to the right edge of another, either way round.
    void draggingSelectsTheValueBetween_data() {
        QTest::addColumn<int>("pressRow");
        QTest::addColumn<bool>("pressAtRight");
        QTest::addColumn<int>("releaseRow");
        QTest::addColumn<bool>("releaseAtRight");
        QTest::addColumn<QString>("copied");
        QTest::newRow("down over a CR LF") << 0 << false << 1 << true << QString("one\r\ntwo");
        QTest::newRow("within a line") << 1 << false << 1 << true << QString("two");
        QTest::newRow("up over a lone CR")
            << 2 << true << 1 << false << Units({'t', 'w', 'o', '\r', 0x1B, 'e', 0});
        QTest::newRow("below the last line")
            << 1 << false << 9 << false << Units({'t', 'w', 'o', '\r', 0x1B, 'e', 0});
    }
    void draggingSelectsTheValueBetween() {
        QFETCH(int, pressRow);
        QFETCH(bool, pressAtRight);
        QFETCH(int, releaseRow);
        QFETCH(bool, releaseAtRight);
        QFETCH(QString, copied);
        ShownBox shown(QString("one\r\ntwo\r") + Units({0x1B, 'e', 0}));
        QWidget* viewport = shown.View().viewport();
        const int right = viewport->width() - 2;
        const QPoint press(pressAtRight ? right : 1, RowMiddle(shown.View(), pressRow));
        const QPoint release(releaseAtRight ? right : 1, RowMiddle(shown.View(), releaseRow));
        platform::Clipboard::SetText(kUntouched);

        Press(viewport, QEvent::MouseButtonPress, press);
        Press(viewport, QEvent::MouseMove, release);
        Press(viewport, QEvent::MouseButtonRelease, release);
        QTest::keyClick(shown.box.Editor(), Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(platform::Clipboard::GetText(), copied);
    }

    // At the end the view shows the last lines, as many as fit: the same picture as a view of
    // only those lines, and not that of a view without the last one.
    void endShowsTheLastLinesAndHomeTheFirst() {
        ShownBox shown(NumberedLines(0, 99));
        const QImage top = shown.Picture();

        QTest::keyClick(shown.box.Editor(), Qt::Key_End, Qt::ControlModifier);

        const qsizetype first = shown.View().FirstVisibleLine();
        QVERIFY(first > 50);
        const QScrollBar* bar = shown.View().verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(shown.Picture(), ShownBox(NumberedLines(int(first), 99)).Picture());
        QVERIFY(shown.Picture() != ShownBox(NumberedLines(int(first), 98)).Picture());

        QTest::keyClick(shown.box.Editor(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(shown.View().FirstVisibleLine(), 0);
        QCOMPARE(shown.Picture(), top);
    }

    void keysAndWheelScroll_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("expectedFrom");
        QTest::addColumn<int>("expectedTo");
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 1 << 1;
        QTest::newRow("Up at the top") << int(Qt::Key_Up) << 0 << 0 << 0;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0 << 3 << 30;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 51 << 99;
        QTest::newRow("wheel down a notch") << 0 << -120 << 1 << 10;
        QTest::newRow("wheel up at the top") << 0 << 120 << 0 << 0;
    }
    void keysAndWheelScroll() {
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(int, expectedFrom);
        QFETCH(int, expectedTo);
        ShownBox shown(NumberedLines(0, 99));
        if (key != 0) {
            QTest::keyClick(shown.box.Editor(), Qt::Key(key));
        } else {
            QWidget* viewport = shown.View().viewport();
            QWheelEvent event({10, 10}, viewport->mapToGlobal(QPoint(10, 10)), {}, {0, wheel},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &event);
        }
        const qsizetype first = shown.View().FirstVisibleLine();
        QVERIFY2(first >= expectedFrom && first <= expectedTo, QByteArray::number(first));
        QCOMPARE(shown.View().verticalScrollBar()->value(), first);
    }

    // A last line taller than the view scrolls row by row down to its own last row.
    void endReachesTheLastRowOfATallLine() {
        const QString words = QString("word ").repeated(190);
        ShownBox ending("first\r\n" + words + "END");
        ShownBox otherEnding("first\r\n" + words + "DNE");
        QTest::keyClick(ending.box.Editor(), Qt::Key_End);
        QTest::keyClick(otherEnding.box.Editor(), Qt::Key_End);
        QCOMPARE(ending.View().FirstVisibleLine(), 1);
        QVERIFY(ending.Picture() != otherEnding.Picture());

        // Three rows up, the last row is below the view even where the room left at the foot
        // showed part of a row.
        for (int row = 0; row < 3; ++row) {
            QTest::keyClick(ending.box.Editor(), Qt::Key_Up);
            QTest::keyClick(otherEnding.box.Editor(), Qt::Key_Up);
        }
        QCOMPARE(ending.View().FirstVisibleLine(), 1);
        QCOMPARE(ending.Picture(), otherEnding.Picture());
    }

    void textIsMaroonOnPeach() {
        ShownBox shown(NumberedLines(0, 20));
        const QImage picture = shown.Picture();
        int peach = 0;
        int maroon = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y) & RGB_MASK;
                peach += pixel == (platform::FromBgr(platform::Peach) & RGB_MASK);
                maroon += pixel == (platform::FromBgr(platform::Maroon) & RGB_MASK);
            }
        }
        const int all = picture.width() * picture.height();
        QVERIFY2(peach > all / 2, QByteArray::number(peach));
        QVERIFY2(maroon > all / 500, QByteArray::number(maroon));  // the cores of the strokes
        QCOMPARE(shown.View().frameShadow(), QFrame::Sunken);
        QCOMPARE(shown.View().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void tabMovesTheFocusOn() {
        Window window;
        platform::TextBox view(&window, {0, 0, 3000, 3000}, kReadOnly, "text");
        platform::TextBox next(&window, {0, 3000, 3000, 400}, {});
        window.Show();
        view.SetFocus();
        QTRY_VERIFY(view.Editor()->hasFocus());
        QTest::keyClick(view.Editor(), Qt::Key_Tab);
        QTRY_VERIFY(next.Editor()->hasFocus());
    }
};

QTEST_MAIN(TextViewTest)
#include "text_view_test.moc"
