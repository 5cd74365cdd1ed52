// Hostile clipboard contents through the real decrypt window: each is refused with a clear box,
// nothing crashes or hangs, and the window still opens the next real envelope.
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <cstring>

#include "codes/code2.h"
#include "form_test_support.h"
#include "forms/failure_box.h"
#include "hostile_inputs.h"

using namespace forms_test;

namespace {

// None of these texts holds a Code 1 envelope, which shows without the password.
const QString kNoMessage = "No Quillmoor Message";
// Far above what any case takes: a bound against hangs, not a speed goal.
constexpr qint64 kHangBoundMs = 120000;

QString Utf16(std::initializer_list<char16_t> units) {
    QString text;
    for (char16_t unit : units) {
        text.append(QChar(unit));
    }
    return text;
}

// Peak resident memory since the last reset, in MB (Linux: /proc/self/clear_refs resets it).
void ResetPeakMemory() {
    QFile reset("/proc/self/clear_refs");
    if (reset.open(QIODevice::WriteOnly)) {
        reset.write("5");
    }
}

double MemoryMb(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ')[0].toDouble() / 1024;
        }
    }
    return 0;
}

// After any refusal the window must still work: a real envelope, activated anew, opens.
void VerifyStillOpensARealEnvelope(forms::Program& program) {
    const QString message = "still here";
    OpenDecryptWindow(program, Sealed(message, "abc123"));
    Type(program.form3->Text4, "abc123");
    QVERIFY(ClickAndWait(program.form3->SSCommand1).empty());
    QCOMPARE(program.form3->Text3.Text(), Opened(Sealed(message, "abc123")));
}

}  // namespace

class HostileWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void refusesEachAndStaysUsable_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("title");
        for (const hostile::HostileInput& input : hostile::HostileInputs()) {
            const QString title = input.code2
                                      ? forms::BoxFor({codes::code2::KindOf(input.expected)}).title
                                      : kNoMessage;
            QTest::newRow(input.name.c_str())
                << QString::fromUtf8(input.text.data(), qsizetype(input.text.size())) << title;
        }
        QTest::newRow("NUL bytes") << Utf16({'a', 0, 'b', 0, 0}) << kNoMessage;
        QTest::newRow("lone surrogates") << Utf16({'x', 0xD800, 'y', 0xDFFF, 0xDBFF}) << kNoMessage;
        QTest::newRow("invalid UTF-8 as delivered")
            << QString::fromUtf8("\xC3\x28 \xFF\xFE \xE2\x82") << kNoMessage;
    }
    void refusesEachAndStaysUsable() {
        QFETCH(QString, received);
        QFETCH(QString, title);
        forms::Program program;
        ResetPeakMemory();
        const double before = MemoryMb("VmRSS:");
        QElapsedTimer clock;
        clock.start();
        OpenDecryptWindow(program, received);
        Type(program.form3->Text4, QString::fromUtf8(hostile::kPassphrase.data()));

        const std::vector<SeenBox> boxes = ClickAndWait(program.form3->SSCommand1);

        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, title);
        QVERIFY(program.form3->Text3.Text().isEmpty());
        QVERIFY(program.form3->Text2.Text() == received);
        QVERIFY(clock.elapsed() < kHangBoundMs);
        // Reported, not judged: sanitizer builds hold freed memory back on purpose.
        qInfo("%lld ms, peak %.0f MB above the %.0f MB at start, for %.1f MB received",
              clock.elapsed(), MemoryMb("VmHWM:") - before, before,
              double(received.toUtf8().size()) / (1 << 20));
        VerifyStillOpensARealEnvelope(program);
    }

    // A picture and no text: the window reads an empty text, as for an empty clipboard.
    void anImageAndNoText() {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
        forms::Program program;
        program.form1->Show();
        program.form3->Show();
        QVERIFY(program.form3->Text2.Text().isEmpty());
        Type(program.form3->Text4, "secret");
        const std::vector<SeenBox> boxes = ClickAndWait(program.form3->SSCommand1);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QString("Nothing To Decrypt"));
        VerifyStillOpensARealEnvelope(program);
    }
};

QTEST_MAIN(HostileWindowTest)
#include "hostile_window_test.moc"
