// Ending the program closes every window and exits with status 0, running nothing after.
#include <QtTest>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/timer.h"

class EndProgramTest : public QObject {
    Q_OBJECT
  private slots:
    void closesShownAndHiddenWindowsAndStopsHandlers() {
        platform::Form shown({"Shown", {0, 0, 3000, 3000}});
        platform::Form hidden({"Hidden", {0, 0, 3000, 3000}});
        // This window has been shown and then hidden, so the end of the program meets one visible
        // window and one hidden one.
        hidden.Show();
        hidden.Hide();
        shown.Show();
        platform::Timer timer(&shown);
        int ticksAfterEnd = 0;
        QObject::connect(&timer, &platform::Timer::Tick, [&] {
            if (platform::ProgramEnding()) {
                ++ticksAfterEnd;
            }
        });
        timer.SetInterval(1);
        QTimer::singleShot(20, [] { platform::EndProgram(); });
        const int status = QApplication::exec();
        QCoreApplication::processEvents();
        // Ten times the timer's interval, so a timer still running after the end would tick in
        // this time and be counted.
        QTest::qWait(10);
        QCOMPARE(status, 0);
        QVERIFY(!shown.isVisible());
        QVERIFY(!hidden.isVisible());
        QCOMPARE(ticksAfterEnd, 0);
        // Once the program is ending, Show must leave the window hidden. The reset below comes
        // last because this check needs the ending state.
        shown.Show();
        QVERIFY(!shown.isVisible());
        platform::ResetProgramEnding();
    }
};

QTEST_MAIN(EndProgramTest)
#include "end_program_test.moc"
