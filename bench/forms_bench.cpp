// forms_bench: the whole Code 1 paths through the real windows on the offscreen platform, at
// 1 MB and 10 MB. Sealing runs from the press of "Encrypt Using Code 1" to the envelope on the
// clipboard; opening from the decrypt window's Activate, with the envelope on the clipboard, to
// the window drawn, then from the press of "Decrypt Message" to the message drawn. Each path
// is timed in a process of its own (it changes the windows' state, and memory freed by an
// earlier run would hide the peak of a later one), three times over.
//
// Memory is the peak resident size during a path above the resident size just before it
// (VmHWM reset through /proc/self/clear_refs): the set-up, such as the pasted message, is in
// the starting size. The process's idle size, before any window is made, is printed too.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "cipher/envelope.h"
#include "forms/program.h"
#include "platform/clipboard.h"
#include "platform/look.h"
#include "platform/system_text.h"

namespace {

const QString kPassword = "Bench!";

long StatusKilobytes(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// Starts a new peak at the present size and returns that size.
long ResetPeak() {
    QFile refs("/proc/self/clear_refs");
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1) {
        qFatal("cannot reset the peak resident size");
    }
    refs.close();
    return StatusKilobytes("VmRSS:");
}

// Text of about size bytes: letters, digits and punctuation in lines of 78 characters and
// CR LF, or one line with no break, as a shift-cipher envelope usually is.
QString Message(qsizetype size, bool lines) {
    const QString pattern = "The quick brown fox, 1234567890; jumps over the lazy dog! ";
    QString text;
    text.reserve(size);
    while (text.size() < size) {
        if (lines && text.size() % 80 >= 78) {
            text.append("\r\n");
        } else {
            text.append(pattern[text.size() % pattern.size()]);
        }
    }
    text.truncate(size);
    return text;
}

// Presses OK on the next message box and notes when it appeared.
void AnswerNextBox(QElapsedTimer& clock, qint64& shownAt) {
    auto poll = std::make_shared<QTimer>();
    poll->setInterval(0);
    QObject::connect(poll.get(), &QTimer::timeout, [poll, &clock, &shownAt] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        shownAt = clock.elapsed();
        poll->stop();
        box->button(QMessageBox::Ok)->click();
    });
    poll->start();
}

struct Figures {
    double seconds;
    double peakMegabytes;
};

void Settle(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

Figures Seal(const QString& message) {
    forms::Program program;
    program.form4->Show();
    QTest::keyClicks(program.form4->Text1.Editor(), kPassword);
    program.form4->SSCommand1.click();
    // The message arrives as a user's paste does.
    platform::Clipboard::SetText(message);
    QTest::keyClick(program.form2->Text1.Editor(), Qt::Key_V, Qt::ControlModifier);
    platform::Clipboard::SetText({});
    Settle(*program.form2);

    const long before = ResetPeak();
    QElapsedTimer clock;
    qint64 boxAt = -1;
    clock.start();
    AnswerNextBox(clock, boxAt);
    program.form2->SSCommand1.click();
    const long peak = StatusKilobytes("VmHWM:");

    // The box comes after the clipboard is set: its time is the path's.
    if (boxAt < 0 || QGuiApplication::clipboard()->text().size() != message.size() + 44) {
        qFatal("sealing did not put the envelope on the clipboard");
    }
    return {boxAt / 1000.0, (peak - before) / 1024.0};
}

struct OpenFigures {
    Figures ready;
    Figures shown;
};

OpenFigures Open(const QString& message) {
    const QString envelope = platform::FromSystemText(cipher::SealMessage(
        platform::ToSystemText(message).text, cipher::EncodePassword("Bench!")));
    forms::Program program;
    program.form1->Show();
    platform::Clipboard::SetText(envelope);
    Settle(*program.form1);

    OpenFigures figures;
    long before = ResetPeak();
    QElapsedTimer clock;
    clock.start();
    program.form3->Show();
    Settle(*program.form3);
    figures.ready = {clock.elapsed() / 1000.0, (StatusKilobytes("VmHWM:") - before) / 1024.0};

    QTest::keyClicks(program.form3->Text4.Editor(), kPassword);
    before = ResetPeak();
    clock.restart();
    program.form3->SSCommand1.click();
    Settle(*program.form3);
    figures.shown = {clock.elapsed() / 1000.0, (StatusKilobytes("VmHWM:") - before) / 1024.0};
    if (program.form3->Text3.Text().size() != envelope.size()) {
        qFatal("opening did not show the message");
    }
    return figures;
}

void Report(const char* path, const char* shape, int megabytes, std::vector<Figures> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const Figures& a, const Figures& b) { return a.seconds < b.seconds; });
    double peak = 0;
    for (const Figures& run : runs) {
        peak = std::max(peak, run.peakMegabytes);
    }
    std::printf("%-26s %-9s %3d MB  %7.3f s (median of %zu)  peak +%6.1f MB  (%.1f x)\n", path,
                shape, megabytes, runs[runs.size() / 2].seconds, runs.size(), peak,
                peak / megabytes);
    std::fflush(stdout);
}

// One run in this process: prints "seconds peak" for each of the path's stages.
int RunOne(const QString& path, int megabytes, bool lines) {
    const QString message = Message(qsizetype(megabytes) * 1000 * 1000, lines);
    if (path == "seal") {
        const Figures seal = Seal(message);
        std::printf("%f %f\n", seal.seconds, seal.peakMegabytes);
    } else {
        const OpenFigures open = Open(message);
        std::printf("%f %f\n%f %f\n", open.ready.seconds, open.ready.peakMegabytes,
                    open.shown.seconds, open.shown.peakMegabytes);
    }
    return 0;
}

// The figures of each stage of one run in a process of its own.
std::vector<Figures> RunChild(const QString& path, int megabytes, bool lines) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {path, QString::number(megabytes), lines ? "lines" : "one-line"});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        qFatal("a benchmark run failed");
    }
    std::vector<Figures> stages;
    for (const QByteArray& row : child.readAllStandardOutput().trimmed().split('\n')) {
        const QList<QByteArray> fields = row.split(' ');
        stages.push_back({fields.value(0).toDouble(), fields.value(1).toDouble()});
    }
    return stages;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const long idle = StatusKilobytes("VmRSS:");
    QApplication app(argc, argv);
    platform::InstallFontSubstitutes();
    if (argc == 4) {
        return RunOne(argv[1], QByteArray(argv[2]).toInt(), QByteArray(argv[3]) == "lines");
    }
    std::printf("resident size before the windows %.1f MB, with the application %.1f MB\n",
                idle / 1024.0, StatusKilobytes("VmRSS:") / 1024.0);
    constexpr int kRuns = 3;
    for (const bool lines : {true, false}) {
        const char* shape = lines ? "lines" : "one line";
        for (const int megabytes : {1, 10}) {
            std::vector<Figures> seal;
            std::vector<Figures> ready;
            std::vector<Figures> shown;
            for (int run = 0; run < kRuns; ++run) {
                seal.push_back(RunChild("seal", megabytes, lines).at(0));
                const std::vector<Figures> open = RunChild("open", megabytes, lines);
                ready.push_back(open.at(0));
                shown.push_back(open.at(1));
            }
            Report("seal: press to clipboard", shape, megabytes, seal);
            Report("open: Activate to ready", shape, megabytes, ready);
            Report("open: press to shown", shape, megabytes, shown);
        }
    }
    return 0;
}
