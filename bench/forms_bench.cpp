// forms_bench [PROGRAM ONE_LABEL]: the real program on a private Xvfb, driven with XTest as a
// user drives it, and timed by what the program itself tells the X server:
// - "responsive": the answer of the window to _NET_WM_PING, which the program's event loop
//   gives only once it is free; two pings in a row, so that the repaint a step posted is done;
// - "sealed" and "opened": the clipboard's owner change (XFixes), the program putting the
//   envelope, or the received text once the message is shown, on the clipboard;
// - peak memory: VmHWM of the program, reset through /proc/PID/clear_refs before each step,
//   above the resident size of the idle compose window.
// Each scenario runs in a fresh process, five times (FORMS_BENCH_RUNS); the median is printed.
// Anchors from the same run: libsodium's scrypt at the program's work factor, `age -p -a` on the
// very message (into a file, and into /dev/null) and `age -d` on the very Code 2 file the
// program sealed, and a one-label Qt program's launch to its window, paired with ours. The load
// averages are printed with them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Prints the reason before throwing, because main's catch only sets the exit status and shows
// nothing.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "forms_bench: %s\n", what.c_str());
    throw std::runtime_error(what);
}

// ---- Child processes

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
            const char* output = "/dev/null") {
    // The extra variables are appended, not merged, so a name already in the environment appears
    // twice. For DISPLAY both entries agree, because main also sets it in this process.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These arrays only borrow the characters of `argv` and `env`. Both lists must be complete
    // before the pointers are taken: a later insertion could move the strings and leave the
    // pointers dangling.
    std::vector<char*> args, envp;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to `output`, created for the owner alone and emptied first;
    // its standard error is thrown away. Standard input is inherited from the bench.
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        Fail("cannot start " + argv[0]);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A program asked to end as it starts can miss the request: after a grace period it is killed,
// so that one lost signal does not hang the whole run.
void Stop(pid_t& pid) {
    // Stop sets the pid to 0 once the child is reaped, so a second call does nothing. That lets
    // RunScenario stop the clipboard owner early and name it again in its catch block. The guard
    // also matters because kill with 0 would signal the bench's whole process group.
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    const Clock::time_point asked = Clock::now();
    // With WNOHANG, waitpid gives 0 only while the child still runs. A reaped child or an error
    // ends the loop, which looks again every 10 ms for up to 10 seconds.
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Since(asked) > 10) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        usleep(10'000);
    }
    pid = 0;
}

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

// Finds the line that starts with `field`, colon included, and reads the number after it: "VmRSS:
// 51200 kB" gives 51200, as atol skips the blanks and stops at the unit. The answer is -1 when the
// process is gone or has no such line.
long StatusKilobytes(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::strlen(field));
        }
    }
    return -1;
}

// Writing 5 to clear_refs makes Linux set VmHWM back to the current resident size, so the next
// PeakAboveMb sees only what happened since. Without it a step would inherit the highest peak of
// the steps before it.
void ResetPeak(pid_t pid) {
    std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";
}

// ---- The X server, as the bench sees it

class Display {
  public:
    explicit Display(const std::string& name) {
        // The server names its display as it starts listening; the first connections can
        // still be refused on a busy machine.
        for (int attempt = 0;; ++attempt) {
            connection_ = xcb_connect(name.c_str(), nullptr);
            // xcb_connect returns a connection object even when it fails, so a failed one still
            // has to be disconnected. With 50 ms between tries, the 101st failure, after about
            // five seconds, gives up.
            if (!xcb_connection_has_error(connection_)) {
                break;
            }
            xcb_disconnect(connection_);
            if (attempt == 100) {
                Fail("cannot connect to " + name);
            }
            usleep(50'000);
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        protocols_ = Atom("WM_PROTOCOLS");
        ping_ = Atom("_NET_WM_PING");
        clipboard_ = Atom("CLIPBOARD");
        netName_ = Atom("_NET_WM_NAME");
        // Qt answers a ping to the root window with the structure-notify mask.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // The substructure mask brings a MapNotify for each top-level window that is mapped, which
        // is what WaitMap waits for.
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        const xcb_query_extension_reply_t* fixes =
            xcb_get_extension_data(connection_, &xcb_xfixes_id);
        if (fixes == nullptr || !fixes->present) {
            Fail("no XFixes");
        }
        // The server assigns an extension's event numbers when it starts, so Handle can't compare
        // with a constant and needs this sum.
        fixesEvent_ = fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        // XFixes wants the client to announce its version before it makes other requests, so this
        // exchange has to come before the selection is watched. The reply itself isn't used.
        free(xcb_xfixes_query_version_reply(connection_,
                                            xcb_xfixes_query_version(connection_, 5, 0), nullptr));
        xcb_xfixes_select_selection_input(connection_, root_, clipboard_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        LoadKeyboard();
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }

    // The mapped top-level window with this title, once there is one.
    xcb_window_t WaitForWindow(const std::string& title, double seconds = 60) {
        // Looks for the title at intervals of up to 20 ms. Waiting in Pump instead of sleeping
        // keeps the events stamped close to their arrival and notices a lost server.
        const Clock::time_point start = Clock::now();
        while (Since(start) < seconds) {
            if (const xcb_window_t id = FindWindow(title)) {
                return id;
            }
            Pump(0.02);
        }
        Fail("no window \"" + title + "\"");
    }

    // Hiding and destroying both count as gone, since IsMapped answers false for a window that no
    // longer exists.
    void WaitUntilGone(xcb_window_t window, double seconds = 60) {
        const Clock::time_point start = Clock::now();
        while (Since(start) < seconds) {
            if (!IsMapped(window)) {
                return;
            }
            Pump(0.02);
        }
        Fail("a window stayed up");
    }

    // Two pings in a row answered: the event loop is free and has done what was posted.
    void WaitResponsive(xcb_window_t window, double seconds = 600) {
        // The second ping is sent only after the first is answered. Serials keep rising over the
        // life of the Display, and answeredPing_ holds the highest one returned, so a late answer
        // to an older ping can't end the wait: with ping 7 out, an answer to 6 leaves the loop
        // waiting.
        for (int i = 0; i < 2; ++i) {
            const uint32_t serial = ++pingSerial_;
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = protocols_;
            // The client answers by sending this same message back to the root window with its
            // data unchanged. That is how Handle recognises the ping atom and reads the serial
            // from the second field.
            event.data.data32[0] = ping_;
            event.data.data32[1] = serial;
            event.data.data32[2] = window;
            xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&event));
            xcb_flush(connection_);
            const Clock::time_point start = Clock::now();
            while (answeredPing_ < serial) {
                if (Since(start) > seconds) {
                    Fail("the program stopped answering");
                }
                Pump(0.5);
            }
        }
    }

    // After `since`, the clipboard's owner changed.
    bool OwnerChangedAfter(Clock::time_point since) const {
        return !ownerChanges_.empty() && ownerChanges_.back() > since;
    }
    Clock::time_point WaitOwnerChange(Clock::time_point since, double seconds = 600) {
        const Clock::time_point start = Clock::now();
        while (!OwnerChangedAfter(since)) {
            if (Since(start) > seconds) {
                Fail("the clipboard's owner never changed");
            }
            Pump(0.5);
        }
        // Takes the first change after `since`, not the latest, so a later change of owner doesn't
        // lengthen the measured time. With changes at 3, 7 and 9 seconds and `since` at 5, the
        // answer is 7.
        const auto first = std::find_if(ownerChanges_.begin(), ownerChanges_.end(),
                                        [&](Clock::time_point t) { return t > since; });
        return *first;
    }

    // The first top-level window mapped after `since`.
    Clock::time_point WaitMap(Clock::time_point since, double seconds = 30) {
        const Clock::time_point start = Clock::now();
        // The recorded maps are searched before any waiting, so a window mapped while other events
        // were being read is found at once. Any client's window counts, so the caller must make
        // sure that only the program it launched is about to map one.
        for (;;) {
            const auto first = std::find_if(maps_.begin(), maps_.end(),
                                            [&](Clock::time_point t) { return t > since; });
            if (first != maps_.end()) {
                return *first;
            }
            if (Since(start) > seconds) {
                Fail("nothing was mapped");
            }
            Pump(0.5);
        }
    }

    // Fifteen twips make a pixel, as at 96 dots per inch. The kOk pair adds up to 5527 and 1777
    // twips, so the pointer goes 368 pixels right and 118 down from the window's corner. The
    // geometry is relative to the parent, which is the root for the windows FindWindow returns, so
    // the sum is a screen position.
    void Click(xcb_window_t window, int twipsX, int twipsY, int button = 1) {
        auto geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        const int x = geometry->x + twipsX / 15;
        const int y = geometry->y + twipsY / 15;
        free(geometry);
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, x, y, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0,
                            0, 0);
        Sync();
    }

    // A key by keysym, with the modifiers' keysyms held down around it, typed into the window
    // that has the focus. Returns once the server has delivered the last release: a fake key
    // waits in the server's input queue, so a ping sent before that could overtake it.
    void Key(xcb_window_t focused, uint32_t keysym, std::vector<uint32_t> held = {}) {
        WatchKeys(focused);
        // One release for the key and one for each modifier: if 10 releases have been counted,
        // Ctrl+V waits for the count to reach 12. The window must be watched before anything is
        // pressed, or the releases would go uncounted.
        const uint32_t expected = keyReleases_ + 1 + uint32_t(held.size());
        for (uint32_t modifier : held) {
            Fake(XCB_KEY_PRESS, modifier);
        }
        Fake(XCB_KEY_PRESS, keysym);
        Fake(XCB_KEY_RELEASE, keysym);
        // Modifiers are let go in the reverse of the order in which they were pressed, after the
        // key itself, so they're held for its whole press.
        for (auto m = held.rbegin(); m != held.rend(); ++m) {
            Fake(XCB_KEY_RELEASE, *m);
        }
        const Clock::time_point start = Clock::now();
        while (keyReleases_ < expected) {
            if (Since(start) > 10) {
                Fail("the keys never reached the window");
            }
            Pump(0.1);
        }
    }
    void Type(xcb_window_t focused, const std::string& text) {
        // For Latin-1 characters the keysym equals the character code, so each byte can be passed
        // straight on. No Shift is added, so each character must be one that a key gives
        // unshifted.
        for (char c : text) {
            Key(focused, static_cast<unsigned char>(c));
            Pump(0.03);
        }
    }

    // The bench takes the clipboard itself, so that a program it stops has nothing to hand
    // on to a keeper whose taking of the clipboard would later pass for another's.
    void TakeClipboard() {
        // A selection needs a window as its owner. This one is made on first use, kept for later
        // runs and never mapped, so it adds nothing to the maps WaitMap looks through.
        if (window_ == 0) {
            window_ = xcb_generate_id(connection_);
            xcb_create_window(connection_, 0, window_, root_, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        }
        xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
        // Takes in the bench's own change of owner now, so that its stamp is older than any start
        // time the next run picks.
        Drain();
    }

    // The bench starts no window manager on its server, so it hands out the focus itself where a
    // key must reach a particular window.
    void Focus(xcb_window_t window) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        Sync();
    }

    // Every event the server sent so far is in and stamped, so none counts as a later one.
    void Drain() {
        Sync();
        Pump(0);
    }

    // The only place where events are taken off the connection, so nothing is stamped or counted
    // unless some wait runs it. Requests are flushed first, as otherwise the bench could wait for
    // the answer to something it never sent. The time is an upper limit: data arriving on the
    // socket ends the wait early, and 0 only collects what is there.
    void Pump(double seconds) {
        xcb_flush(connection_);
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&fd, 1, int(seconds * 1000));
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            Handle(event);
            free(event);
        }
        if (xcb_connection_has_error(connection_)) {
            Fail("lost the X server");
        }
    }

  private:
    // The atom is created if no client has named it yet, so these lookups work before the program
    // has ever run.
    xcb_atom_t Atom(const char* name) {
        auto reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply->atom;
        free(reply);
        return atom;
    }

    void Sync() {
        // The server handles one client's requests in order, so the reply to this cheap query
        // shows that everything sent before it has been processed. The focus it reports is
        // ignored.
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    void Handle(xcb_generic_event_t* event) {
        // The top bit marks an event that another client sent with SendEvent. Ping answers arrive
        // that way, so without the mask they would match no type below.
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CLIENT_MESSAGE) {
            auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->window == root_ && message->data.data32[0] == ping_) {
                answeredPing_ = std::max(answeredPing_, message->data.data32[1]);
            }
        } else if (type == XCB_KEY_RELEASE) {
            ++keyReleases_;
        } else if (type == XCB_MAP_NOTIFY) {
            maps_.push_back(Clock::now());
        } else if (type == fixesEvent_) {
            // Stamped with the bench's clock when the event is read, not with the server's time.
            // An event left unread from before a step would therefore look newer than the step's
            // start, which is why steps call Drain first.
            ownerChanges_.push_back(Clock::now());
        }
    }

    // Key events go to every client that selects them on the window, the program's as well.
    // Selected anew each time: a new program's window may have a gone window's id.
    void WatchKeys(xcb_window_t window) {
        const uint32_t mask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        Sync();
    }

    bool IsMapped(xcb_window_t window) {
        auto attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        // A window that has been destroyed yields an error and no reply, and counts as not mapped.
        // Callers can therefore ask about a window that may vanish at any moment.
        const bool mapped =
            attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return mapped;
    }

    xcb_window_t FindWindow(const std::string& title) {
        // Only direct children of the root are searched, which finds the program's windows as long
        // as nothing wraps them in frames of its own.
        auto tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        xcb_window_t found = 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && found == 0; ++i) {
            auto name =
                xcb_get_property_reply(connection_,
                                       xcb_get_property(connection_, 0, children[i], netName_,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                       nullptr);
            // A window can disappear between the tree query and this one, so the reply may be
            // null. The title must match in full and the window must be visible; a hidden form
            // with the right title is passed over.
            if (name != nullptr &&
                std::string(static_cast<const char*>(xcb_get_property_value(name)),
                            xcb_get_property_value_length(name)) == title &&
                IsMapped(children[i])) {
                found = children[i];
            }
            free(name);
        }
        free(tree);
        return found;
    }

    void LoadKeyboard() {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        minKeycode_ = setup->min_keycode;
        auto map = xcb_get_keyboard_mapping_reply(
            connection_,
            xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                     setup->max_keycode - setup->min_keycode + 1),
            nullptr);
        // The map is one flat table with a row of this many keysyms for each keycode, the first
        // row belonging to the lowest keycode. Fake turns a position in the table back into a
        // keycode from these numbers.
        perKeycode_ = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        free(map);
    }

    void Fake(uint8_t type, uint32_t keysym) {
        // Steps from row to row and compares only the first column, the keysym a key gives without
        // modifiers. With 7 keysyms a row and 8 as the lowest keycode, a match at index 322 is row
        // 46, hence keycode 54. Keysyms found only in a shifted column end in Fail.
        for (size_t i = 0; i < keysyms_.size(); i += perKeycode_) {
            if (keysyms_[i] == keysym) {
                const uint8_t keycode = uint8_t(minKeycode_ + i / perKeycode_);
                xcb_test_fake_input(connection_, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                    0);
                return;
            }
        }
        Fail("no key for keysym " + std::to_string(keysym));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t protocols_ = 0, ping_ = 0, clipboard_ = 0, netName_ = 0;
    uint8_t fixesEvent_ = 0;
    uint32_t pingSerial_ = 0;
    uint32_t answeredPing_ = 0;
    // Both lists only grow, in the order the events were read, so their times ascend.
    // OwnerChangedAfter relies on that when it looks at the last entry alone, and the searches for
    // the first later entry rely on it too.
    std::vector<Clock::time_point> ownerChanges_;
    std::vector<Clock::time_point> maps_;
    std::vector<xcb_keysym_t> keysyms_;
    uint32_t keyReleases_ = 0;
    xcb_window_t window_ = 0;
    int minKeycode_ = 0;
    int perKeycode_ = 1;
};

// X keysyms for the left Control key and for Return, which Fake looks up in the server's keyboard
// map.
constexpr uint32_t kControl = 0xFFE3;
constexpr uint32_t kReturn = 0xFF0D;

// Twips inside each window, to the middles of its controls.
constexpr int kEncrypt[] = {120 + 120 + 120 + 1215 / 2, 120 + 1200 + 1440 + 375 / 2};
constexpr int kDecrypt[] = {120 + 1680 + 120 + 1215 / 2, 120 + 1200 + 1440 + 375 / 2};
constexpr int kOk[] = {120 + 120 + 4920 + 735 / 2, 120 + 1200 + 240 + 435 / 2};
constexpr int kSealCode1[] = {120 + 120 + 120 + 2895 / 2, 120 + 4560 + 120 + 495 / 2};
constexpr int kSealCode2[] = {120 + 120 + 3120 + 2895 / 2, 120 + 4560 + 120 + 495 / 2};
constexpr int kComposeReturn[] = {120 + 120 + 6120 + 3015 / 2, 120 + 4560 + 120 + 495 / 2};
constexpr int kDecryptMessage[] = {120 + 120 + 120 + 3015 / 2, 120 + 4560 + 120 + 495 / 2};

// FindWindow compares whole titles, so these must equal the program's own, character for
// character. A changed title shows up as a wait that runs out.
const char* const kMenuTitle = "Quillmoor Encryption 2.0";
const char* const kPasswordTitle = "Recipient Will Need This Password To Access Document";
const char* const kComposeTitle = "Type Text In Text Box And Then Choose Encryption Code";
const char* const kDecryptTitle = "Enter Decryption Password And Press \"Decrypt Message\" Button";
const char* const kSealedTitle = "Successful Encryption";
// Typed into the program's windows, hashed by ScryptSeconds and sent to age, so all of them work
// with the same passphrase. Lower-case letters and digits suit Type, which presses no Shift, and
// need no quoting inside the expect script.
const std::string kPassword = "mill42";

struct Paths {
    std::string program;
    std::string oneLabel;
    std::string work;
    std::string display;
    // Added to the environment of programs started through Spawn. Commands run by a shell don't
    // see this list and get DISPLAY from the bench's own environment.
    std::vector<std::string> env;
};

// What one run of a scenario saw, in seconds and megabytes.
struct Figures {
    double idleMb = 0;
    double paste = 0, pastePeakMb = 0;
    double key = 0, keyPeakMb = 0;
    // `seal` ends when the clipboard changes hands, `sealResponsive` when the success box answers
    // its pings, both counted from the same click.
    double seal = 0, sealResponsive = 0, sealPeakMb = 0;
    // This peak is measured above the resident size just before opening, unlike those above, which
    // start from the idle compose window.
    double open = 0, openResponsive = 0, openPeakMb = 0;
    double pasteAndSealPeakMb = 0;  // the highest of the paste, the keystroke and the seal
    // This and the age figures keep their 0 in runs of Code 1, where main doesn't measure them.
    double scrypt = 0;              // Code 2: scrypt alone, just before the run
    double age = 0;                 // Code 2: `age -d` on the file this run sealed, just after
    double ageSeal = 0;             // Code 2: `age -p -a` on the same message, just after
    double ageSealDiscarded = 0;    // the same with its output thrown away
    double agePeakMb = 0, ageSealPeakMb = 0;  // their peak resident sizes
};

double PeakAboveMb(pid_t pid, long baseKb) {
    return (StatusKilobytes(pid, "VmHWM:") - baseKb) / 1000.0;
}

// One fresh program: paste the message, type a key, seal with the code, open it again.
Figures RunScenario(Display& x, const Paths& paths, const std::string& messageFile,
                    size_t messageBytes, int code, const std::string& keepSealedAs = {}) {
    Figures f;
    pid_t program = Spawn({paths.program}, paths.env);
    // Both pids live outside the try block so that the catch can stop whichever child has been
    // started; a pid still 0 is skipped by Stop.
    pid_t owner = 0;
    try {
        const xcb_window_t menu = x.WaitForWindow(kMenuTitle);
        x.WaitResponsive(menu);
        x.Click(menu, kEncrypt[0], kEncrypt[1]);
        const xcb_window_t form4 = x.WaitForWindow(kPasswordTitle);
        x.WaitResponsive(form4);
        x.Type(form4, kPassword);
        x.Click(form4, kOk[0], kOk[1]);
        const xcb_window_t form2 = x.WaitForWindow(kComposeTitle);
        x.WaitResponsive(form2);

        x.Drain();
        const Clock::time_point offered = Clock::now();
        // With -quiet, xclip stays in the foreground instead of forking away, so this pid remains
        // the one that serves the clipboard and Stop can end it.
        owner = Spawn({"xclip", "-quiet", "-selection", "clipboard", "-i", messageFile}, paths.env);
        x.WaitOwnerChange(offered, 30);

        // Read once the message is on offer but before it is pasted, so the baseline holds the
        // open compose window and none of the text.
        const long idleKb = StatusKilobytes(program, "VmRSS:");
        f.idleMb = idleKb / 1000.0;
        // The measured steps share this order: reset the peak, drain old events, then start the
        // clock. Draining after the start would charge leftover events to the step, and resetting
        // the peak later could lose some of its memory.
        ResetPeak(program);
        x.Drain();
        Clock::time_point start = Clock::now();
        x.Key(form2, 'v', {kControl});
        // Done once the window answers with the text held (UTF-16, twice its bytes or more).
        x.WaitResponsive(form2);
        // An answered ping alone doesn't prove that the text has arrived, so the resident size
        // must also have grown by one and a half times the message. For 1 MiB that is 1572 kB,
        // below the roughly 2048 kB that the text takes in UTF-16, which leaves room for memory
        // the program already had. Each turn pings again, so the time ends with an answer given
        // while the text is held.
        while (StatusKilobytes(program, "VmRSS:") - idleKb < long(messageBytes * 3 / 2 / 1000)) {
            if (Since(start) > 120) {
                Fail("the paste never arrived");
            }
            x.Pump(0.002);
            x.WaitResponsive(form2);
        }
        f.paste = Since(start);
        f.pastePeakMb = PeakAboveMb(program, idleKb);

        ResetPeak(program);
        x.Drain();
        start = Clock::now();
        x.Key(form2, 'x');
        x.WaitResponsive(form2);
        f.key = Since(start);
        f.keyPeakMb = PeakAboveMb(program, idleKb);

        ResetPeak(program);
        x.Drain();
        start = Clock::now();
        const int* seal = code == 1 ? kSealCode1 : kSealCode2;
        x.Click(form2, seal[0], seal[1]);
        f.seal = std::chrono::duration<double>(x.WaitOwnerChange(start) - start).count();
        // Waits for the success box before reading the peak, so the figure also covers the work
        // the program does between filling the clipboard and showing the box.
        const xcb_window_t box = x.WaitForWindow(kSealedTitle, 600);
        x.WaitResponsive(box);
        f.sealResponsive = Since(start);
        f.sealPeakMb = PeakAboveMb(program, idleKb);
        f.pasteAndSealPeakMb = std::max({f.pastePeakMb, f.keyPeakMb, f.sealPeakMb});
        // The program owns the clipboard by now, so xclip has no more to serve. Stop also clears
        // the pid, and a later failure won't signal a process that is already reaped.
        Stop(owner);
        if (!keepSealedAs.empty()) {
            // The envelope must be fetched here, while it is still on the clipboard: opening the
            // message later replaces it with the plaintext. The program has to be running, since
            // an X selection is served by its owner on request.
            Run("xclip -selection clipboard -o > '" + keepSealedAs + "'");
        }
        x.Focus(box);
        x.Key(box, kReturn);
        x.WaitUntilGone(box);
        x.Click(form2, kComposeReturn[0], kComposeReturn[1]);
        x.WaitUntilGone(form2);

        x.Click(menu, kDecrypt[0], kDecrypt[1]);
        const xcb_window_t form3 = x.WaitForWindow(kDecryptTitle);
        x.WaitResponsive(form3, 600);
        x.Type(form3, kPassword);
        x.WaitResponsive(form3);
        // A fresh baseline, taken after the password is typed, so memory the program kept from
        // pasting and sealing isn't charged to the opening.
        const long beforeOpenKb = StatusKilobytes(program, "VmRSS:");
        ResetPeak(program);
        x.Drain();
        start = Clock::now();
        x.Click(form3, kDecryptMessage[0], kDecryptMessage[1]);
        f.open = std::chrono::duration<double>(x.WaitOwnerChange(start) - start).count();
        x.WaitResponsive(form3);
        f.openResponsive = Since(start);
        f.openPeakMb = PeakAboveMb(program, beforeOpenKb);
    } catch (...) {
        // Without this, a failed wait would leave the program and xclip running after the bench
        // has ended. The exception then goes on to main, which abandons the remaining
        // measurements.
        Stop(owner);
        Stop(program);
        throw;
    }
    x.TakeClipboard();
    Stop(program);
    return f;
}

// Works on its own copy, since it sorts. For an even count it takes the upper of the two middle
// values, so 1, 2, 3, 4 gives 3, and an empty list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// `field` is a pointer to a member of Figures, such as &Figures::seal, so one function serves each
// column of the tables.
template <typename Field>
double MedianOf(const std::vector<Figures>& runs, Field field) {
    std::vector<double> values;
    for (const Figures& f : runs) {
        values.push_back(f.*field);
    }
    return Median(values);
}

// A message of words; lines of 78 characters and a line break, or none at all.
std::string WriteMessage(const std::string& path, size_t bytes, bool lines) {
    static const char* const words[] = {"meet", "me",   "by",  "the",   "old", "mill",
                                        "at",   "noon", "and", "bring", "map", "quietly"};
    std::string text;
    text.reserve(bytes + 100);
    size_t lineLength = 0;
    for (unsigned i = 0; text.size() < bytes; ++i) {
        // Seven shares no factor with twelve, so each round of twelve picks every word once, and i
        // / 12 starts the next round one word further on. The text begins "meet noon", as i = 1
        // gives index 7, and i = 12 starts the second round at "me". Nothing is random, so the
        // message is the same in each run of the bench.
        const std::string word = words[(i * 7 + i / 12) % 12];
        // The extra 1 is the space that would come before the word. With 74 characters on the
        // line, "noon" would make 79, so it starts a new line instead.
        if (lines && lineLength + word.size() + 1 > 78) {
            text += '\n';
            lineLength = 0;
        } else if (!text.empty()) {
            text += ' ';
            ++lineLength;
        }
        text += word;
        lineLength += word.size();
    }
    // The loop stops at or just past the wanted size. Cutting the surplus makes the length exact,
    // even if the last word is left incomplete.
    text.resize(bytes);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

double ScryptSeconds(int workFactor) {
    unsigned char key[32];
    const unsigned char salt[16] = {};
    const Clock::time_point start = Clock::now();
    // N is 2 to the work factor, with r = 8 and p = 1. At 18 that takes 128 * 8 * 262144 bytes, or
    // 256 MiB. The key is thrown away, as only the time is wanted.
    if (crypto_pwhash_scryptsalsa208sha256_ll(
            reinterpret_cast<const uint8_t*>(kPassword.data()), kPassword.size(), salt, sizeof salt,
            uint64_t(1) << workFactor, 8, 1, key, sizeof key) != 0) {
        Fail("scrypt failed");
    }
    return Since(start);
}

struct Timed {
    double seconds = -1;
    double peakMb = -1;
};

// An age command on a file, each passphrase prompt answered by expect as a user would, timed by
// /usr/bin/time with its peak resident size.
Timed AgeRun(const Paths& paths, const std::string& arguments) {
    const std::string timing = paths.work + "/age-time";
    // The loop answers every passphrase prompt, so the same script serves decryption and also
    // sealing, where age asks for the passphrase to be confirmed. At the end of output it takes
    // the command's exit status from `wait` and exits with it, which is how a failing age reaches
    // the check below. The arguments are pasted in unquoted, so paths in them must hold no spaces
    // or Tcl special characters.
    const std::string script =
        "set timeout 600\nlog_user 0\n"
        "spawn -noecho /usr/bin/time -o " +
        timing + " -f \"%e %M\" age " + arguments +
        "\nwhile 1 {\n expect {\n  -re \"passphrase.*:\" { send -- \"" + kPassword +
        "\\r\" }\n  eof { break }\n }\n}\nlassign [wait] pid spawnid oserror status\nexit "
        "$status\n";
    std::ofstream(paths.work + "/age.exp") << script;
    if (std::system(("expect -f " + paths.work + "/age.exp").c_str()) != 0) {
        Fail("age " + arguments + " failed");
    }
    // The format given to time is elapsed seconds, then the peak resident size in kilobytes of
    // 1024 bytes: "1.05 262144" reads as 1.05 seconds and 268.4 MB.
    std::ifstream in(timing);
    Timed timed;
    double kilobytes = 0;
    in >> timed.seconds >> kilobytes;
    timed.peakMb = kilobytes * 1024 / 1e6;
    return timed;
}

std::string LoadAverages() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Launch to the first window mapped, for a program run with the display's environment.
double LaunchSeconds(Display& x, const Paths& paths, const std::string& program) {
    // Clears out map events from the launch before, which would otherwise be stamped after `start`
    // and taken for this program's window.
    x.Drain();
    const Clock::time_point start = Clock::now();
    pid_t pid = Spawn({program}, paths.env);
    const Clock::time_point mapped = x.WaitMap(start);
    Stop(pid);
    // Gives the events of the closing program a moment to come in before the next launch begins.
    x.Pump(0.2);
    return std::chrono::duration<double>(mapped - start).count();
}

// Starts a server that picks a free display number itself and writes it to descriptor 3, the
// pipe's write end. Reading that number also serves as the wait for the server to come up. The
// caller owns the returned process and must end it.
pid_t StartXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) {
        Fail("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // -noreset: a server resets when its last client leaves, and drops a client that connects
    // meanwhile; the bench's short-lived probes and programs come and go all the time.
    const char* argv[] = {"Xvfb",         "-displayfd", "3",   "-screen",  "0",
                          "1280x1024x24", "-nolisten",  "tcp", "-noreset", nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        Fail("cannot start Xvfb");
    }
    // The bench must give up its own write end before reading. Otherwise a server that died
    // without writing would leave the pipe open, and the read would never end.
    close(fds[1]);
    char number[16] = {};
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) {
        Fail("Xvfb gave no display number");
    }
    // The number arrives with a line break, so "99\n" becomes ":99". The buffer was zeroed and one
    // byte held back from the read, so it is always terminated.
    display = ":" + std::string(number, std::strcspn(number, "\n"));
    return pid;
}

void PrintRow(const char* label, const std::vector<double>& cells, const char* unit) {
    std::printf("| %s |", label);
    for (double cell : cells) {
        std::printf(" %.3g %s |", cell, unit);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Needed before ScryptSeconds calls libsodium. Only a negative answer is a failure; 1 means
    // that it was initialised already.
    if (sodium_init() < 0) {
        return 1;
    }
    Paths paths;
    paths.program = argc > 1 ? argv[1] : QUILLMOOR_PROGRAM;
    paths.oneLabel = argc > 2 ? argv[2] : ONE_LABEL_PROGRAM;
    char workTemplate[] = "/tmp/forms_bench.XXXXXX";
    paths.work = mkdtemp(workTemplate);
    pid_t xvfb = StartXvfb(paths.display);
    // Forces Qt onto X11 even when the bench is started from a Wayland session, and points the
    // runtime directory at the bench's own temporary one.
    paths.env = {"DISPLAY=" + paths.display, "QT_QPA_PLATFORM=xcb",
                 "XDG_RUNTIME_DIR=" + paths.work};
    // The shell commands started by Run and AgeRun inherit this. Without it, the xclip that saves
    // the envelope would read the clipboard of the user's own display, not that of the private
    // server.
    setenv("DISPLAY", paths.display.c_str(), 1);
    int status = 0;
    try {
        // Declared inside the try block so that its connection is closed, on success or failure,
        // before Xvfb is told to end.
        Display x(paths.display);
        // FORMS_BENCH_QUICK=1: one run of the smallest size, to try the bench itself out.
        const bool quick = std::getenv("FORMS_BENCH_QUICK") != nullptr;
        const char* runsAsked = std::getenv("FORMS_BENCH_RUNS");
        // A quick run overrides the number asked for. Text that isn't a number reads as 0 and is
        // raised to 1, so the medians always have a value to work on.
        const int runs = quick ? 1 : runsAsked != nullptr ? std::max(1, std::atoi(runsAsked)) : 5;
        std::printf("Load averages at the start: %s\n\n", LoadAverages().c_str());

        std::printf("## Start-up, paired launches (median of 9)\n\n");
        std::vector<double> ours, theirs;
        const bool partial = quick || std::getenv("FORMS_BENCH_ONLY") != nullptr;
        for (int i = 0; i < (partial ? 1 : 9); ++i) {
            // The two programs take turns, so a change in the machine's load during the launches
            // falls on both and disturbs their ratio less.
            theirs.push_back(LaunchSeconds(x, paths, paths.oneLabel));
            ours.push_back(LaunchSeconds(x, paths, paths.program));
        }
        std::printf(
            "| launch to first window mapped | one-label Qt program | Quillmoor splash | "
            "ratio |\n|---|---|---|---|\n| median | %.0f ms | %.0f ms | %.2f |\n\n",
            Median(theirs) * 1000, Median(ours) * 1000, Median(ours) / Median(theirs));
        std::fflush(stdout);

        struct Size {
            const char* label;
            size_t bytes;
            bool lines;
        };
        const Size sizes[] = {{"1 MiB", 1u << 20, false},
                              {"10 MiB", 10u << 20, false},
                              {"10 MiB lines", 10u << 20, true},
                              {"30 MiB", 30u << 20, false},
                              {"64 MiB", 64u << 20, false}};
        // Indexed directly by the code, 1 or 2, so entry 0 stays empty; within a code, the runs
        // are grouped by the size's label.
        std::map<std::string, std::vector<Figures>> results[3];
        // FORMS_BENCH_ONLY="10 MiB": that size alone.
        std::vector<Size> measured(std::begin(sizes), quick ? sizes + 1 : std::end(sizes));
        if (const char* only = std::getenv("FORMS_BENCH_ONLY")) {
            // This filters what the quick setting has left, and the label must match exactly.
            // Asking for "10 MiB" in a quick run therefore measures no size at all.
            std::erase_if(measured,
                          [&](const Size& size) { return size.label != std::string(only); });
        }
        for (const Size& size : measured) {
            const std::string file = WriteMessage(paths.work + "/message", size.bytes, size.lines);
            for (int code = 1; code <= 2; ++code) {
                for (int run = 0; run < runs; ++run) {
                    const std::string sealed = paths.work + "/sealed.age";
                    // Timed right before the scenario, and age right after it, so the figures that
                    // are compared come from nearly the same state of the machine.
                    const double scrypt = code == 2 ? ScryptSeconds(18) : 0;
                    Figures f =
                        RunScenario(x, paths, file, size.bytes, code, code == 2 ? sealed : "");
                    f.scrypt = scrypt;
                    if (code == 2) {
                        // Decrypts the envelope this very run produced. That also shows that age
                        // accepts it, since AgeRun fails the bench when age reports an error.
                        const Timed opened = AgeRun(paths, "-d -o /dev/null " + sealed);
                        // Into a file, as a user keeps what age seals, and into nothing.
                        const Timed sealedByAge =
                            AgeRun(paths, "-p -a -o " + paths.work + "/age-sealed.age " + file);
                        f.ageSealDiscarded = AgeRun(paths, "-p -a -o /dev/null " + file).seconds;
                        f.age = opened.seconds;
                        f.agePeakMb = opened.peakMb;
                        f.ageSeal = sealedByAge.seconds;
                        f.ageSealPeakMb = sealedByAge.peakMb;
                    }
                    results[code][size.label].push_back(f);
                    // Progress goes to standard error, so the tables on standard output can be
                    // redirected to a file without it.
                    std::fprintf(
                        stderr,
                        "%s Code %d run %d: paste %.3f key %.4f seal %.3f open %.3f "
                        "scrypt %.3f age -d %.3f age -p -a %.3f/%.3f (peaks %.0f %.0f %.0f "
                        "%.0f MB, idle %.0f MB; load %s)\n",
                        size.label, code, run + 1, f.paste, f.key, f.seal, f.open, f.scrypt, f.age,
                        f.ageSeal, f.ageSealDiscarded, f.pastePeakMb, f.keyPeakMb, f.sealPeakMb,
                        f.openPeakMb, f.idleMb, LoadAverages().c_str());
                }
            }
        }

        std::printf("## Through the windows (median of %d, fresh program each)\n\n", runs);
        std::printf("| step |");
        for (const Size& size : measured) {
            std::printf(" %s |", size.label);
        }
        std::printf("\n|---|");
        for (size_t i = 0; i < measured.size(); ++i) {
            std::printf("---|");
        }
        std::printf("\n");
        // Builds one table row: the median of one field for each measured size, under one code.
        // The scale converts seconds to the unit shown, so a keystroke of 0.012 s is printed as 12
        // ms with a scale of 1000.
        auto row = [&](const char* label, int code, double Figures::*field, const char* unit,
                       double scale) {
            std::vector<double> cells;
            for (const Size& size : measured) {
                cells.push_back(MedianOf(results[code][size.label], field) * scale);
            }
            PrintRow(label, cells, unit);
        };
        row("paste: Ctrl+V to responsive", 1, &Figures::paste, "s", 1);
        row("keystroke after the paste to responsive", 1, &Figures::key, "ms", 1000);
        row("seal Code 1: press to clipboard", 1, &Figures::seal, "s", 1);
        row("seal Code 2: press to clipboard", 2, &Figures::seal, "s", 1);
        row("open Code 1: press to message shown", 1, &Figures::open, "s", 1);
        row("open Code 2: press to message shown", 2, &Figures::open, "s", 1);
        row("peak of paste, Code 1 (MB above idle)", 1, &Figures::pastePeakMb, "MB", 1);
        row("peak of seal, Code 1 (MB above idle)", 1, &Figures::sealPeakMb, "MB", 1);
        row("peak of seal, Code 2 (MB above idle)", 2, &Figures::sealPeakMb, "MB", 1);
        row("peak of paste, keystroke and seal, Code 1 (MB above idle)", 1,
            &Figures::pasteAndSealPeakMb, "MB", 1);
        row("peak of paste, keystroke and seal, Code 2 (MB above idle)", 2,
            &Figures::pasteAndSealPeakMb, "MB", 1);
        row("peak of open, Code 1 (MB above before)", 1, &Figures::openPeakMb, "MB", 1);
        row("peak of open, Code 2 (MB above before)", 2, &Figures::openPeakMb, "MB", 1);
        row("idle compose window (MB resident)", 1, &Figures::idleMb, "MB", 1);
        row("`age -d` on the same Code 2 file, just after", 2, &Figures::age, "s", 1);
        row("`age -p -a` on the same message into a file, just after", 2, &Figures::ageSeal, "s",
            1);
        row("`age -p -a` on the same message into /dev/null", 2, &Figures::ageSealDiscarded, "s",
            1);
        row("peak of `age -d` (MB resident)", 2, &Figures::agePeakMb, "MB", 1);
        row("peak of `age -p -a` (MB resident)", 2, &Figures::ageSealPeakMb, "MB", 1);
        row("libsodium scrypt alone at work factor 18, just before", 2, &Figures::scrypt, "s", 1);
        std::printf("\nLoad averages at the end: %s\n\n", LoadAverages().c_str());
        // The goals, each from the medians of the same run.
        const auto median = [&](int code, const char* label, double Figures::*field) {
            const auto found = results[code].find(label);
            return found == results[code].end() ? -1.0 : MedianOf(found->second, field);
        };
        // The comparison needs both sizes. Checking Code 1 is enough, because the loop above has
        // measured each size under both codes by the time it gets here.
        if (results[1].count("10 MiB") != 0 && results[1].count("30 MiB") != 0) {
            for (int code = 1; code <= 2; ++code) {
                std::printf("seal Code %d, 30 MiB over 10 MiB: %.2f x\n", code,
                            median(code, "30 MiB", &Figures::seal) /
                                median(code, "10 MiB", &Figures::seal));
            }
            // What remains of the seal once the key derivation is taken off: a seal of 1.2 s
            // beside a scrypt of 0.9 s prints 0.300.
            std::printf(
                "seal Code 2 at 10 MiB minus scrypt: %.3f s\n",
                median(2, "10 MiB", &Figures::seal) - median(2, "10 MiB", &Figures::scrypt));
        }
        // The 256 MiB that scrypt needs, as 268.4 decimal megabytes. It is taken off Code 2's
        // opening peak before dividing by the message: a peak of 400 MB for 64 MiB, or 67.1 MB,
        // gives 131.6 / 67.1, printed as 1.96.
        const double scryptMb = double(std::uint64_t{1} << 28) / 1e6;
        for (const Size& size : measured) {
            const double mb = double(size.bytes) / 1e6;
            std::printf(
                "%s: open Code 2 / age -d %.2f; open Code 2 / scrypt %.3f; seal Code 2 / "
                "age -p -a %.2f (into /dev/null %.2f); open Code 1 / seal Code 1 %.2f; open peak "
                "Code 1 %.2f x the message, Code 2 %.2f x above scrypt's 256 MiB\n",
                size.label,
                median(2, size.label, &Figures::open) / median(2, size.label, &Figures::age),
                median(2, size.label, &Figures::open) / median(2, size.label, &Figures::scrypt),
                median(2, size.label, &Figures::seal) / median(2, size.label, &Figures::ageSeal),
                median(2, size.label, &Figures::seal) /
                    median(2, size.label, &Figures::ageSealDiscarded),
                median(1, size.label, &Figures::open) / median(1, size.label, &Figures::seal),
                median(1, size.label, &Figures::openPeakMb) / mb,
                (median(2, size.label, &Figures::openPeakMb) - scryptMb) / mb);
        }
    } catch (const std::exception&) {
        // Fail has already printed its reason, so only the exit status is left to set. Control
        // then falls through to the clean-up below, which runs after a success as well.
        status = 1;
    }
    kill(xvfb, SIGTERM);
    // Waits for the server to be gone before removing the directory, so no process started here is
    // left unreaped.
    waitpid(xvfb, nullptr, 0);
    Run("rm -rf '" + paths.work + "'");
    return status;
}
