// The splash counts its timer's ticks in its hidden field and opens the main window on the second.
#include <QElapsedTimer>
#include <QtTest>

#include "forms/program.h"

// Drives the splash window through its timer. Most checks emit Tick by hand, so they don't depend
// on the clock: a tick adds 1000 to the number in Text1, and a sum of exactly 2000 stops the
// timer, shows form1 and hides the splash. One test lets the real timer run to check the timing
// itself. Each test builds its own Program, so no count or created window carries over from one to
// the next.
class SplashTest : public QObject {
    Q_OBJECT
  private slots:
    void secondTickOpensMainWindowAndHidesSplash() {
        forms::Program program;
        auto& splash = *program.form5;
        // An interval of 0 means the timer is stopped. Show() has to start it, or the splash would
        // stay up for good.
        QCOMPARE(splash.Timer1.Interval(), 0);
        splash.Show();
        QCOMPARE(splash.Timer1.Interval(), 1000);
        QCOMPARE(splash.Text1.Text(), QString("Text1"));
        // isVisibleTo() asks about the field's own hidden state, apart from whether the splash
        // itself is on screen.
        QVERIFY(!splash.Text1.isVisibleTo(&splash));

        // "Text1" has no leading number and counts as 0, so the first tick gives 0 + 1000 = 1000.
        emit splash.Timer1.Tick();
        QCOMPARE(splash.Text1.Text(), QString("1000"));
        QVERIFY(splash.IsVisible());
        QVERIFY(!program.form1->IsVisible());

        emit splash.Timer1.Tick();
        QCOMPARE(splash.Text1.Text(), QString("2000"));
        QCOMPARE(splash.Timer1.Interval(), 0);
        QVERIFY(program.form1->IsVisible());
        QVERIFY(!splash.IsVisible());
        // The main window must also become the active one, not just appear.
        QCOMPARE(platform::Form::ActiveForm(), &*program.form1);
    }

    // Only the splash is built before it is on screen; the main window comes with its first show.
    void windowsAreCreatedWhenFirstShown() {
        forms::Program program;
        program.form5->Show();
        // Comparing the whole list makes the test fail if any other window is built early.
        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList({&*program.form5}));
        emit program.form5->Timer1.Tick();
        emit program.form5->Timer1.Tick();
        // The splash is hidden by now but not destroyed, so it still counts as one of the two.
        QCOMPARE(QApplication::topLevelWidgets().size(), 2);
        QVERIFY(QApplication::topLevelWidgets().contains(&*program.form1));
        QVERIFY(!program.form2.Created() && !program.form3.Created() && !program.form4.Created());
    }

    // The field is read as the number it begins with; only exactly 2000 opens the main window.
    void tickReadsTheLeadingNumberOfTheField_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("opens");
        QTest::newRow("initial caption counts as 0") << "Text1"
                                                     << "1000" << false;
        QTest::newRow("empty") << ""
                               << "1000" << false;
        QTest::newRow("one second") << "1000"
                                    << "2000" << true;
        QTest::newRow("number then words") << "1000 ms"
                                           << "2000" << true;
        QTest::newRow("leading spaces") << "  1000"
                                        << "2000" << true;
        QTest::newRow("just short") << "999"
                                    << "1999" << false;
        // 1001 + 1000 = 2001 passes 2000 without equalling it: the splash stays up and its timer
        // keeps running.
        QTest::newRow("past two seconds") << "1001"
                                          << "2001" << false;
        QTest::newRow("negative") << "-1000"
                                  << "0" << false;
        QTest::newRow("digits after a letter") << "x1000"
                                               << "1000" << false;
    }

    void tickReadsTheLeadingNumberOfTheField() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, opens);
        forms::Program program;
        auto& splash = *program.form5;
        splash.Show();
        splash.Text1.SetText(before);
        emit splash.Timer1.Tick();
        QCOMPARE(splash.Text1.Text(), after);
        QCOMPARE(program.form1->IsVisible(), opens);
        QCOMPARE(splash.IsVisible(), !opens);
        QCOMPARE(splash.Timer1.Interval(), opens ? 0 : 1000);
    }

    void realTimerOpensMainWindowAboutTwoSecondsAfterShow() {
        forms::Program program;
        QElapsedTimer clock;
        clock.start();
        program.form5->Show();
        QTRY_VERIFY_WITH_TIMEOUT(program.form1->IsVisible(), 4000);
        const qint64 elapsed = clock.elapsed();
        // Two intervals of 1000 ms make 2000; the lower bound leaves 150 ms for ticks that come
        // early.
        QVERIFY2(elapsed >= 1850, qPrintable(QString::number(elapsed)));
        QVERIFY(!program.form5->IsVisible());
        QCOMPARE(program.form5->Text1.Text(), QString("2000"));
        // The timer has stopped: nothing more is counted.
        QTest::qWait(1200);
        // The wait of 1200 ms is longer than one interval, so a timer still running would have
        // made this 3000.
        QCOMPARE(program.form5->Text1.Text(), QString("2000"));
    }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
