// Background work hands its result to the UI thread and keeps no thread once it has.
#include <QApplication>
#include <QWidget>
#include <QtTest>
#include <atomic>
#include <fstream>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/background_task.h"
#include "platform/busy_window.h"

namespace {

// A thread that has ended but was never joined keeps its stack mapped: the address space shows
// what is kept.
long AddressSpaceMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) {
            return std::stol(line.substr(7)) / 1024;
        }
    }
    return -1;
}

// Runs tasks one after the other, as a user retrying a password does; true when each delivered
// its own result.
bool RunOneAfterAnother(int count, QObject* owner) {
    for (int i = 0; i < count; ++i) {
        bool delivered = false;
        platform::RunInBackground(
            owner, [i] { return i * 2; },
            [&delivered, i](int result) { delivered = result == i * 2; });
        if (!QTest::qWaitFor([] { return platform::BackgroundTasksRunning() == 0; }) ||
            (owner != nullptr && !delivered)) {
            return false;
        }
    }
    return true;
}

}  // namespace

class BackgroundTaskTest : public QObject {
    Q_OBJECT
  private slots:
    // Each wrong-password attempt once kept its thread, and the thread's stack, until the
    // program ended: 300 attempts grew the program by gigabytes.
    void deliveredTasksKeepNoThreads() {
        QObject owner;
        QVERIFY(RunOneAfterAnother(5, &owner));  // the first stacks are kept for reuse
        const long before = AddressSpaceMb();
        QVERIFY(RunOneAfterAnother(100, &owner));
        const long grown = AddressSpaceMb() - before;
        QVERIFY2(grown < 64, qPrintable(QString("grew by %1 MB over 100 tasks").arg(grown)));
    }

    void aTaskWhoseOwnerWentDeliversNothingAndKeepsNoThread() {
        bool delivered = false;
        auto owner = std::make_unique<QObject>();
        platform::RunInBackground(
            owner.get(), [] { return 1; }, [&delivered](int) { delivered = true; });
        owner.reset();
        QTRY_COMPARE(platform::BackgroundTasksRunning(), 0);
        QVERIFY(!delivered);
        const long before = AddressSpaceMb();
        QVERIFY(RunOneAfterAnother(100, nullptr));
        QVERIFY(AddressSpaceMb() - before < 64);
    }

    // Work the user waits for: not marked at once, so that quick work shows nothing, then the
    // window is busy, under the busy cursor and in what screen readers are told, until the
    // result is in. The work is held until the test lets it go.
    void longWorkMarksItsWindowBusyUntilItIsDone() {
        QWidget window;
        QWidget control(&window);
        window.show();
        std::atomic<bool> release = false;
        bool delivered = false;
        platform::RunInBackground(
            &control,
            [&release] {
                while (!release) {
                    std::this_thread::yield();
                }
                return 1;
            },
            [&delivered](int) { delivered = true; });
        QVERIFY(!platform::IsWindowBusy(window));
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        QTRY_VERIFY(platform::IsWindowBusy(window));
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        release = true;
        QTRY_COMPARE(platform::BackgroundTasksRunning(), 0);
        QVERIFY(delivered);
        QVERIFY(!platform::IsWindowBusy(window));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The end of the program may keep the event loop running a while (serving the clipboard on
    // Wayland, waiting for a clipboard manager on X11): work finishing then must not reach its
    // window, which would put a late sealed text on the clipboard or a message back on screen
    // after the windows let go of their secrets.
    void workFinishingAfterTheEndDeliversNothing() {
        QWidget window;
        std::atomic<bool> release{false};
        bool delivered = false;
        platform::RunInBackground(
            &window,
            [&release] {
                while (!release) {
                    std::this_thread::yield();
                }
                return 1;
            },
            [&delivered](int) { delivered = true; });
        platform::EndProgram();
        release = true;
        QTRY_COMPARE(platform::BackgroundTasksRunning(), 0);
        QVERIFY(!delivered);
        platform::ResetProgramEnding();
    }

    // The end of the program lets work still running go rather than wait for it; what that work
    // finishes afterwards is delivered to no one. Last here: the tasks stay abandoned.
    void abandonedWorkIsNotWaitedForAndDeliversNothing() {
        QObject owner;
        std::atomic<bool> release{false};
        std::atomic<bool> finished{false};
        bool delivered = false;
        platform::RunInBackground(
            &owner,
            [&release, &finished] {
                while (!release) {
                    std::this_thread::yield();
                }
                finished = true;
                return 1;
            },
            [&delivered](int) { delivered = true; });
        QCOMPARE(platform::AbandonBackgroundTasks(), 1);
        QVERIFY(!finished);
        release = true;
        QTRY_VERIFY(finished);
        QTest::qWait(50);
        QVERIFY(!delivered);
    }
};

QTEST_MAIN(BackgroundTaskTest)
#include "background_task_test.moc"
