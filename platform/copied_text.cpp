#include "platform/copied_text.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMessageAuthenticationCode>
#include <QMimeData>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include "platform/application.h"
#include "platform/clipboard_keeper_x11.h"
#include "platform/clipboard_managers.h"
#include "platform/clipboard_marks.h"
#include "platform/window_system_sync.h"
#include "platform/wipe.h"

namespace platform::CopiedText {
namespace {

// A manager that fights the clearing is let be after this many returns of the copy.
constexpr int kMostPutBacks = 3;

enum class Where {
    Nowhere,   // no copy of ours is on the clipboard
    Ours,      // the program serves the copy
    Theirs,    // another client (a manager) serves the copy it took over
    Replaced,  // the program serves the empty text that replaced the copy
};

// What the watch keeps of the copy: enough to know it again on the clipboard, whoever serves it
// then, without keeping the message itself. The digest is keyed afresh in each run.
struct Fingerprint {
    qsizetype length = -1;
    QByteArray digest;
};

const QByteArray& RunKey() {
    static const QByteArray key = [] {
        QByteArray k(32, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(k.data()), 8);
        return k;
    }();
    return key;
}

QByteArray DigestOf(const QString& text) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, RunKey());
    mac.addData(reinterpret_cast<const char*>(text.constData()), text.size() * 2);
    return mac.result();
}

Fingerprint FingerprintOf(const QString& text) {
    return {text.size(), DigestOf(text)};
}

bool Matches(const Fingerprint& known, const QString& text) {
    return text.size() == known.length && DigestOf(text) == known.digest;
}

// The copy as the clipboard serves it, in storage of its own, wiped when Qt lets go of it (as
// soon as anything else is put on the clipboard).
class CopyOnBoard : public QMimeData {
  public:
    explicit CopyOnBoard(const QString& text) : text_(text.constData(), text.size()) {}
    ~CopyOnBoard() override { Release(text_); }

    bool hasFormat(const QString& mime) const override {
        return mime == kText || QMimeData::hasFormat(mime);
    }
    QStringList formats() const override { return QStringList{kText} + QMimeData::formats(); }

  protected:
    QVariant retrieveData(const QString& mime, QMetaType type) const override {
        return mime == kText ? QVariant(text_) : QMimeData::retrieveData(mime, type);
    }

  private:
    static inline const QString kText = QStringLiteral("text/plain");
    QString text_;
};

struct Watch : QObject {
    Fingerprint copied;
    QPointer<QMimeData> offered;  // the copy or the empty text, while the clipboard holds it
    Where where = Where::Nowhere;
    bool managerSeen = false;
    bool told = false;
    int putBacks = 0;
    QTimer timer;
    void (*tell)() = nullptr;
    std::chrono::milliseconds delay = kClearAfter;
};

QPointer<Watch> watch;
void (*pendingTell)() = nullptr;
std::chrono::milliseconds pendingDelay = kClearAfter;

QClipboard* Board() {
    return QGuiApplication::clipboard();
}

void ManagerSeen();

void Forget() {
    if (watch == nullptr) {
        return;
    }
    watch->copied = Fingerprint();
    watch->where = Where::Nowhere;
    watch->offered = nullptr;
    watch->putBacks = 0;
    watch->timer.stop();
}

void PutEmpty() {
    auto* empty = new QMimeData;
    empty->setText(QString());
    watch->where = Where::Replaced;
    watch->offered = empty;
    watch->timer.stop();
    Board()->setMimeData(empty, QClipboard::Clipboard);
}

// The clipboard holds what the watch put there, not something the program set since (an
// envelope handed out after the copy must never be cleared).
bool OursOnBoard() {
    return watch->offered != nullptr && Board()->ownsClipboard() &&
           Board()->mimeData(QClipboard::Clipboard) == watch->offered;
}

bool StillHoldsCopy() {
    QString now = Board()->text(QClipboard::Clipboard);
    const bool same = Matches(watch->copied, now);
    Release(now);
    return same;
}

void ManagerSeen() {
    if (watch == nullptr) {
        return;
    }
    watch->managerSeen = true;
    if (!watch->told && watch->tell != nullptr && !ProgramEnding()) {
        watch->told = true;
        QTimer::singleShot(0, qApp, watch->tell);
    }
}

// Another client took the clipboard: a manager that took the copy over or put it back from its
// history, or the user's copy of something else, which ends the watch.
void OtherOwner() {
    if (watch == nullptr || watch->where == Where::Nowhere || Board()->ownsClipboard()) {
        return;
    }
    if (!StillHoldsCopy()) {
        Forget();
        return;
    }
    ManagerSeen();
    if (watch->where == Where::Replaced) {
        if (++watch->putBacks <= kMostPutBacks) {
            PutEmpty();
        }
        return;
    }
    watch->where = Where::Theirs;
}

Watch& TheWatch() {
    if (watch == nullptr) {
        watch = new Watch;
        watch->setParent(qApp);
        watch->tell = pendingTell;
        watch->delay = pendingDelay;
        watch->timer.setSingleShot(true);
        QObject::connect(&watch->timer, &QTimer::timeout, watch, &Clear);
        // Read between events, not inside the window system's own notification.
        QObject::connect(Board(), &QClipboard::changed, watch, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard) {
                QTimer::singleShot(0, watch, &OtherOwner);
            }
        });
    }
    return *watch;
}

}  // namespace

void Put(const QString& text) {
    Watch& w = TheWatch();
    auto* copy = new CopyOnBoard(text);
    Clipboard::MarkSecret(*copy);
    w.copied = FingerprintOf(text);
    w.offered = copy;
    w.where = Where::Ours;
    w.putBacks = 0;
    Board()->setMimeData(copy, QClipboard::Clipboard);
    w.timer.start(w.delay);
    if (x11::ClipboardManagerRuns() || HintIgnoringManagerRuns()) {
        ManagerSeen();
    }
}

void Clear() {
    if (watch == nullptr) {
        return;
    }
    switch (watch->where) {
        case Where::Nowhere:
        case Where::Replaced:
            return;
        case Where::Ours:
        case Where::Theirs:
            if (OursOnBoard() || (!Board()->ownsClipboard() && StillHoldsCopy())) {
                PutEmpty();
            } else {
                Forget();
            }
            return;
    }
}

void Superseded() {
    Forget();
}

void Withdraw() {
    if (watch == nullptr || watch->where != Where::Replaced) {
        return;
    }
    if (OursOnBoard()) {
        Board()->clear(QClipboard::Clipboard);
        SyncWithWindowSystem();
    }
    Forget();
}

bool EmptyTextMustStay() {
    return watch != nullptr && watch->where == Where::Replaced && watch->managerSeen &&
           OursOnBoard();
}

void OnManagerIgnoresHints(void (*tell)()) {
    pendingTell = tell;
    if (watch != nullptr) {
        watch->tell = tell;
    }
}

void SetClearAfterForTests(std::chrono::milliseconds delay) {
    pendingDelay = delay;
    if (watch != nullptr) {
        watch->delay = delay;
    }
}

void ResetForTests() {
    Forget();
    if (watch != nullptr) {
        watch->managerSeen = false;
        watch->told = false;
    }
}

}  // namespace platform::CopiedText
