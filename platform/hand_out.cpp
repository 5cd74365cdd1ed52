#include "platform/hand_out.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/clipboard.h"
#include "platform/window_system_sync.h"

namespace platform {
namespace {

// Read back rather than asked whose it is: not every platform tells whether it owns the
// clipboard, while a refused selection leaves the clipboard as it was.
bool Taken(const QString& text) {
    Clipboard::SetText(text);
    SyncWithWindowSystem();
    return Clipboard::GetText() == text;
}

// Offers the text again the first time a window of the program has the focus; the
// compositor's news of that focus has just been handled, so the offer comes with it.
void OfferWhenFocused(QObject* context, const QString& text, std::function<void(HandedOut)> done) {
    auto* waiting = new QObject(context);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, waiting,
                     [waiting, text, done = std::move(done)](QWindow* focused) {
                         if (focused == nullptr) {
                             return;
                         }
                         QObject::disconnect(qGuiApp, nullptr, waiting, nullptr);
                         QTimer::singleShot(0, waiting, [waiting, text, done] {
                             const HandedOut outcome =
                                 Taken(text) ? HandedOut::OnClipboard : HandedOut::Refused;
                             waiting->deleteLater();
                             done(outcome);
                         });
                     });
}

}  // namespace

void HandOutText(QObject* context, const QString& text, std::function<void(HandedOut)> done) {
    if (Taken(text)) {
        done(HandedOut::OnClipboard);
    } else if (QGuiApplication::focusWindow() == nullptr) {
        OfferWhenFocused(context, text, std::move(done));
    } else {
        done(HandedOut::Refused);
    }
}

}  // namespace platform
