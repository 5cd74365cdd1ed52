#include "platform/clipboard_keeper_x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#if defined(__linux__) && __has_include(<xcb/xcb.h>)
#define QUILLMOOR_X11_KEEPER 1
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <csignal>
#include <cstring>
#endif

namespace platform::x11 {

#ifdef QUILLMOOR_X11_KEEPER
namespace {

constexpr const char* kKeeperName = "quillmoor-clipboard";
constexpr int kReadyTimeoutMs = 3000;
// A manager that answers the save-on-exit request at all answers within milliseconds;
// xfce4-clipman 1.6 never does, and Qt's own wait for it is five seconds.
constexpr int kManagerAnswerMs = 100;
constexpr int kClipboardTakenMs = 200;

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Waits, events running, for the answer to the save-on-exit request or for the news that
// another client took the clipboard, whichever the caller asks for.
class SelectionNews : public QAbstractNativeEventFilter {
  public:
    SelectionNews(xcb_atom_t saveTargets, xcb_atom_t clipboard)
        : saveTargets_(saveTargets), clipboard_(clipboard) {
        qApp->installNativeEventFilter(this);
    }
    ~SelectionNews() override { qApp->removeNativeEventFilter(this); }

    bool WaitForSaved(int ms) { return Wait(saved_, ms); }
    bool WaitForTaken(int ms) { return Wait(taken_, ms); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_SELECTION_NOTIFY &&
            reinterpret_cast<xcb_selection_notify_event_t*>(event)->target == saveTargets_) {
            saved_ = true;
            loop_.quit();
        } else if (kind == XCB_SELECTION_CLEAR &&
                   reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection == clipboard_) {
            // Qt handles the event after this filter, so that it knows the clipboard is no
            // longer its own and does not offer it to the manager again as it closes.
            taken_ = true;
            QTimer::singleShot(0, &loop_, &QEventLoop::quit);
        }
        return false;
    }

  private:
    bool Wait(const bool& what, int ms) {
        if (!what) {
            QTimer::singleShot(ms, &loop_, &QEventLoop::quit);
            loop_.exec(QEventLoop::ExcludeUserInputEvents);
        }
        return what;
    }

    xcb_atom_t saveTargets_;
    xcb_atom_t clipboard_;
    bool saved_ = false;
    bool taken_ = false;
    QEventLoop loop_;
};

xcb_window_t AnyWindowOfOurs() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() != nullptr) {
            return xcb_window_t(window->winId());
        }
    }
    return XCB_NONE;
}

// Beside the program in the build tree; in the installed layout, in the helpers' folder, found
// from the program's own folder so that any installation prefix works.
QString FindKeeper() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& folder :
         {programFolder.path(),
          programFolder.filePath(QStringLiteral(QUILLMOOR_KEEPER_FROM_BIN))}) {
        const QFileInfo keeper(QDir(folder).filePath(kKeeperName));
        if (keeper.isFile() && keeper.isExecutable()) {
            return keeper.absoluteFilePath();
        }
    }
    return {};
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// The keeper answers one byte once it owns the clipboard, so the text is never missing; a
// keeper that failed to start closes the pipe without a word.
bool WaitUntilReady(int fd) {
    pollfd ready{fd, POLLIN, 0};
    char byte;
    return poll(&ready, 1, kReadyTimeoutMs) > 0 && read(fd, &byte, 1) == 1;
}

[[noreturn]] void BecomeKeeper(const QByteArray& path, int input, int output) {
    // Only async-signal-safe calls between fork and exec.
    setsid();
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    // Nothing of the program's terminal, log pipe or working directory is held on to.
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) {
        dup2(nowhere, STDERR_FILENO);
    }
    [[maybe_unused]] const int moved = chdir("/");
    char platformOption[] = "-platform";
    char xcb[] = "xcb";
    char* const argv[] = {const_cast<char*>(path.constData()), platformOption, xcb, nullptr};
    execv(path.constData(), argv);
    _exit(127);
}

bool StartKeeper(const QByteArray& path, const QByteArray& utf8) {
    int toKeeper[2], fromKeeper[2];
    if (pipe2(toKeeper, O_CLOEXEC) != 0) {
        return false;
    }
    if (pipe2(fromKeeper, O_CLOEXEC) != 0) {
        close(toKeeper[0]);
        close(toKeeper[1]);
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        BecomeKeeper(path, toKeeper[0], fromKeeper[1]);
    }
    close(toKeeper[0]);
    close(fromKeeper[1]);
    // A keeper that died early must not take the ending program down with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    // The length goes first, so that a keeper whose program died while writing serves nothing
    // rather than a cut text.
    const bool handed = child > 0 &&
                        WriteAll(toKeeper[1], QByteArray::number(utf8.size()) + '\n') &&
                        WriteAll(toKeeper[1], utf8);
    close(toKeeper[1]);
    const bool ready = handed && WaitUntilReady(fromKeeper[0]);
    close(fromKeeper[0]);
    return ready;
}

// The clipboard manager's protocol, as Qt speaks it when the application closes, with a
// bounded wait: the manager converts the clipboard's formats, then answers.
bool SavedByManager(SelectionNews& news) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t requestor = AnyWindowOfOurs();
    if (connection == nullptr || requestor == XCB_NONE) {
        return false;
    }
    xcb_convert_selection(connection, requestor, Atom(connection, "CLIPBOARD_MANAGER"),
                          Atom(connection, "SAVE_TARGETS"), Atom(connection, "_QUILLMOOR_SAVED"),
                          XCB_CURRENT_TIME);
    xcb_flush(connection);
    return news.WaitForSaved(kManagerAnswerMs);
}

void StartKeeperFor(const QByteArray& utf8);

}  // namespace

bool ClipboardManagerRuns() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return false;
    }
    const xcb_atom_t atom = Atom(connection, "CLIPBOARD_MANAGER");
    if (atom == XCB_ATOM_NONE) {
        return false;
    }
    auto* owner = xcb_get_selection_owner_reply(connection,
                                                xcb_get_selection_owner(connection, atom), nullptr);
    const bool runs = owner != nullptr && owner->owner != XCB_NONE;
    free(owner);
    return runs;
}

void HandOverClipboard(const QByteArray& utf8) {
    if (!ClipboardManagerRuns()) {
        StartKeeperFor(utf8);
        return;
    }
    xcb_connection_t* connection = Connection();
    SelectionNews news(Atom(connection, "SAVE_TARGETS"), Atom(connection, "CLIPBOARD"));
    if (SavedByManager(news)) {
        return;
    }
    // A manager that does not answer: the keeper serves the text, and the program, no longer
    // the clipboard's owner, has nothing to wait for as it closes.
    StartKeeperFor(utf8);
    news.WaitForTaken(kClipboardTakenMs);
}

namespace {

void StartKeeperFor(const QByteArray& utf8) {
    const QString keeper = FindKeeper();
    if (keeper.isEmpty()) {
        std::fprintf(stderr,
                     "quillmoor: %s is neither beside the program nor in %s; the sealed text "
                     "leaves the clipboard with the program\n",
                     kKeeperName, QUILLMOOR_KEEPER_FROM_BIN);
        return;
    }
    if (!StartKeeper(QFile::encodeName(keeper), utf8)) {
        std::fprintf(stderr,
                     "quillmoor: %s did not start; the sealed text leaves the clipboard with the "
                     "program\n",
                     qPrintable(keeper));
    }
}

}  // namespace

#else

bool ClipboardManagerRuns() {
    return false;
}

void HandOverClipboard(const QByteArray&) {}

#endif

}  // namespace platform::x11
