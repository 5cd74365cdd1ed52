// Windows on small and scaled screens: moved up and left only as far as they must, made smaller
// only where the screen is, and then their content scrolls, the focused control in sight.
#include <QScrollBar>
#include <QtTest>

#include "platform/form.h"
#include "platform/paragraphs.h"
#include "platform/screen_fit.h"
#include "platform/ss_command.h"

class ScreenFitTest : public QObject {
    Q_OBJECT
  private slots:
    // Screens in device-independent pixels: 1366 x 768 at scale 1.5 is 910 x 512, 1280 x 800
    // at 2 is 640 x 400; a panel may take the top of the screen.
    void windowsAreFittedToTheScreen_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QSize>("inside");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<QSize>("kept");
        const QSize compose(649, 377);
        const QSize help(426, 510);
        QTest::newRow("fits: left where it is")
            << QPoint(77, 151) << compose << QMargins() << QRect(0, 0, 1280, 1024)
            << QPoint(77, 151) << compose;
        QTest::newRow("too low at 1.5: moved up only")
            << QPoint(77, 151) << compose << QMargins() << QRect(0, 0, 910, 512) << QPoint(77, 135)
            << compose;
        QTest::newRow("too wide at 2: moved left and narrowed")
            << QPoint(77, 151) << compose << QMargins() << QRect(0, 0, 640, 400) << QPoint(0, 23)
            << QSize(640, 377);
        QTest::newRow("help too tall at 2: shortened")
            << QPoint(178, 53) << help << QMargins() << QRect(0, 0, 640, 400) << QPoint(178, 0)
            << QSize(426, 400);
        QTest::newRow("frame counted: title bar and borders")
            << QPoint(77, 151) << compose << QMargins(4, 24, 4, 4) << QRect(0, 0, 910, 512)
            << QPoint(77, 107) << compose;
        QTest::newRow("frame taller than the room: shortened under its title bar")
            << QPoint(178, 53) << help << QMargins(4, 24, 4, 4) << QRect(0, 0, 910, 512)
            << QPoint(178, 0) << QSize(426, 484);
        QTest::newRow("panel at the top: kept below it")
            << QPoint(178, 10) << help << QMargins() << QRect(0, 32, 1024, 568) << QPoint(178, 32)
            << QSize(426, 510);
        QTest::newRow("second screen to the right")
            << QPoint(1400, 700) << compose << QMargins() << QRect(1280, 0, 1024, 768)
            << QPoint(1400, 391) << compose;
    }
    void windowsAreFittedToTheScreen() {
        QFETCH(QPoint, at);
        QFETCH(QSize, inside);
        QFETCH(QMargins, frame);
        QFETCH(QRect, screen);
        QFETCH(QPoint, placed);
        QFETCH(QSize, kept);
        const platform::WindowPlace place = platform::FitOnScreen({at, inside}, frame, screen);
        QCOMPARE(place.frameTopLeft, placed);
        QCOMPARE(place.inside, kept);
        const QSize outer =
            place.inside + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        QVERIFY(screen.contains(QRect(place.frameTopLeft, outer)));
    }

    // A window made smaller than its content scrolls: the bars appear, and the control that
    // takes the focus is brought into sight; made large again, the bars go and the content is
    // back in its place.
    void aWindowSmallerThanItsContentScrollsToTheFocus() {
        platform::Form form({.caption = "Scrolled",
                             .bounds = {0, 0, 6000, 6000},
                             .titleBar = platform::TitleBar::MinimiseMaximise});
        platform::SSCommand top(&form, {120, 120, 1500, 450}, "Top");
        platform::SSCommand bottom(&form, {4200, 5400, 1500, 450}, "Bottom");
        form.Show();
        QCOMPARE(form.findChildren<QScrollBar*>().size(), 0);

        form.resize(200, 150);
        QCoreApplication::processEvents();
        const QList<QScrollBar*> bars = form.findChildren<QScrollBar*>();
        QCOMPARE(bars.size(), 2);
        for (QScrollBar* bar : bars) {
            QVERIFY(bar->isVisible());
            QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
        }
        bottom.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QRect seen(QPoint(0, 0), form.size());
        QVERIFY2(seen.contains(bottom.geometry()),
                 qPrintable(QString("bottom at %1,%2").arg(bottom.x()).arg(bottom.y())));
        QVERIFY(!seen.intersects(top.geometry()));
        top.setFocus(Qt::BacktabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(seen.contains(top.geometry()));
        QVERIFY(!seen.intersects(bottom.geometry()));

        form.resize(400, 400);
        QCoreApplication::processEvents();
        for (QScrollBar* bar : bars) {
            QVERIFY(!bar->isVisible());
        }
        QCOMPARE(bottom.pos(), QPoint(280, 360));
    }

    // Moving the caret down a long text in a window that shows only its top scrolls the window
    // with it.
    void theCaretIsFollowedThroughALongText() {
        platform::Form form({.caption = "Scrolled",
                             .bounds = {0, 0, 6000, 6000},
                             .titleBar = platform::TitleBar::MinimiseMaximise});
        QString lines;
        for (int i = 1; i <= 40; ++i) {
            lines += QString("Line %1 of the text.\n").arg(i);
        }
        platform::Paragraphs text(&form, {120, 120, 5760, 5760}, {},
                                  {{{120, 120, 5760, 5760}, lines}});
        form.Show();
        form.resize(300, 120);
        text.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QRect seen(QPoint(0, 0), form.size());
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(&text, Qt::Key_Down);
        }
        QCoreApplication::processEvents();
        const QRect caret = text.cursorRect().translated(text.mapTo(&form, QPoint(0, 0)));
        QVERIFY2(seen.contains(caret),
                 qPrintable(QString("caret at %1,%2").arg(caret.x()).arg(caret.y())));
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
