// Reading the X11 clipboard from every kind of owner a user meets: one that hands a big text
// over in one piece or in many (INCR, with or without its size told), one that takes its time,
// one that stops answering before or during the transfer, one that offers only Latin-1, one that
// offers no text, and one that offers more than the program takes. Each outcome is told apart,
// so that a window never takes a text it could not read for an empty clipboard.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>
#include <chrono>

#include "platform/clipboard_reader_x11.h"

using platform::x11::ClipboardRead;
using namespace std::chrono_literals;

namespace {

// A text of lines as armour has them, `size` bytes.
QByteArray Lines(qsizetype size) {
    QByteArray text;
    text.reserve(size);
    for (qsizetype i = 0; text.size() < size; ++i) {
        text.append(char('A' + i % 26));
        if (i % 66 == 64) {
            text.append("\r\n");
        }
    }
    text.truncate(size);
    return text;
}

struct Owner {
    Owner(const QStringList& arguments) {
        process.start(QCoreApplication::applicationDirPath() + "/x11_clipboard_owner", arguments);
        owns = process.waitForReadyRead(10000) && process.readLine().trimmed() == "owner";
    }
    ~Owner() {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
    bool owns = false;
};

}  // namespace

class ClipboardReaderTest : public QObject {
    Q_OBJECT
  private slots:
    void readsEachKindOfOwner_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("offered");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("read");
        const QByteArray big = Lines(24 << 20);
        const QByteArray letter = "Dear Ann,\r\nMeet me at the caf\xC3\xA9.";
        const int text = int(ClipboardRead::kText);
        QTest::newRow("a letter") << "plain" << letter << text << letter;
        // One property holds at most 16 MiB (the server's largest request): owners send more in
        // parts.
        const QByteArray piece = Lines(12 << 20);
        QTest::newRow("12 MiB in one piece") << "plain" << piece << text << piece;
        QTest::newRow("24 MiB in parts, size told") << "incr" << big << text << big;
        QTest::newRow("24 MiB in parts, no size told") << "incr-unsized" << big << text << big;
        QTest::newRow("answered after 1.5 s") << "late 1500" << letter << text << letter;
        QTest::newRow("Latin-1 only")
            << "latin1" << QByteArray("caf\xE9") << text << QByteArray("caf\xC3\xA9");
        QTest::newRow("an empty text") << "plain" << QByteArray() << text << QByteArray();
        QTest::newRow("no text offered")
            << "refuse" << letter << int(ClipboardRead::kNoText) << QByteArray();
        QTest::newRow("never answered")
            << "silent" << letter << int(ClipboardRead::kUnreadable) << QByteArray();
        QTest::newRow("stopped after its first part")
            << "stall" << Lines(200 << 10) << int(ClipboardRead::kUnreadable) << QByteArray();
        QTest::newRow("one byte too many in one piece")
            << "plain" << Lines((1 << 20) + 1) << int(ClipboardRead::kTooLarge) << QByteArray();
        QTest::newRow("one byte too many in parts, no size told")
            << "incr-unsized" << Lines((1 << 20) + 1) << int(ClipboardRead::kTooLarge)
            << QByteArray();
        QTest::newRow("exactly the most, in parts")
            << "incr" << Lines(1 << 20) << text << Lines(1 << 20);
    }

    // The most taken is 1 MiB here, the patience 3 s.
    void readsEachKindOfOwner() {
        QFETCH(QString, mode);
        QFETCH(QByteArray, offered);
        QFETCH(int, status);
        QFETCH(QByteArray, read);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(offered);
        file.flush();
        QStringList arguments = mode.split(' ');
        arguments << file.fileName();
        const bool large = offered.size() > (1 << 20) && status == int(ClipboardRead::kText);
        const Owner owner(arguments);
        QVERIFY(owner.owns);

        const auto reading =
            platform::x11::ReadClipboard(large ? std::size_t(64) << 20 : std::size_t(1) << 20, 3s);
        QCOMPARE(int(reading.status), status);
        QVERIFY(reading.utf8 == read);
    }

    // A size told above the most is refused at once, before any of it is sent.
    void refusesATooLargeTextFromItsToldSize() {
        const Owner owner({"announce", QString::number(1u << 30)});
        QVERIFY(owner.owns);
        QElapsedTimer timer;
        timer.start();
        const auto reading = platform::x11::ReadClipboard(std::size_t(96) << 20, 3s);
        QCOMPARE(int(reading.status), int(ClipboardRead::kTooLarge));
        QVERIFY(timer.elapsed() < 2000);
    }

    void noOwnerIsNoText() {
        QCOMPARE(int(platform::x11::ReadClipboard(1 << 20, 3s).status),
                 int(ClipboardRead::kNoText));
    }
};

QTEST_GUILESS_MAIN(ClipboardReaderTest)
#include "clipboard_reader_test.moc"
