// x11_clipboard_owner MODE [ARGUMENT]: owns the X11 clipboard and answers as one kind of owner,
// for the tests of reading it. Prints "owner" once it owns the clipboard; ends when another
// program takes it, or when killed.
//   plain FILE        the file's bytes as UTF8_STRING in one property
//   latin1 FILE       refuses UTF8_STRING, gives the bytes as STRING
//   incr FILE         the bytes in parts of 64 KiB, the size announced
//   incr-unsized FILE the same with no size announced, as xclip does
//   announce BYTES    announces BYTES incrementally and sends nothing
//   stall FILE        sends the first part of an incremental transfer, then nothing
//   late MS FILE      answers plainly after MS milliseconds
//   silent            never answers
//   refuse            refuses every target
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "x11_selection.h"

namespace {

constexpr std::size_t kPart = 64 << 10;

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Owner {
    xcb_connection_t* c;
    xcb_window_t window;
    xcb_atom_t clipboard, targets, utf8, incr;
    std::string mode;
    std::string data;
    int lateMs = 0;
    std::uint32_t announced = 0;  // for "announce": the size told, with nothing behind it

    // An incremental transfer under way: to whom, into which property, how far.
    xcb_window_t requestor = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t type = XCB_ATOM_NONE;
    std::size_t sent = 0;

    void Put(xcb_window_t to, xcb_atom_t prop, xcb_atom_t as, std::string_view bytes) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, to, prop, as, 8, std::uint32_t(bytes.size()),
                            bytes.data());
    }

    void StartIncremental(const xcb_selection_request_event_t& request, std::uint32_t size) {
        const std::uint32_t watch = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &watch);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr, 32,
                            mode == "incr-unsized" ? 0 : 1, &size);
        requestor = request.requestor;
        property = request.property;
        type = request.target;
        sent = 0;
        x11_selection::Notify(c, request, request.property);
    }

    // The requestor deleted the last part (or the announcement): the next one, or the end.
    void NextPart() {
        if (mode == "announce" || (mode == "stall" && sent > 0)) {
            return;
        }
        const std::string_view part = std::string_view(data).substr(sent, kPart);
        Put(requestor, property, type, part);
        xcb_flush(c);
        sent += part.size();
        if (part.empty()) {
            requestor = XCB_WINDOW_NONE;
        }
    }

    void Answer(const xcb_selection_request_event_t& request) {
        if (mode == "silent") {
            return;
        }
        if (request.target == targets) {
            const xcb_atom_t offered[] = {targets, mode == "latin1" ? XCB_ATOM_STRING : utf8};
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                XCB_ATOM_ATOM, 32, 2, offered);
            x11_selection::Notify(c, request, request.property);
            return;
        }
        const xcb_atom_t wanted = mode == "latin1" ? XCB_ATOM_STRING : utf8;
        if (mode == "refuse" || request.target != wanted) {
            x11_selection::Notify(c, request, XCB_ATOM_NONE);
            return;
        }
        if (mode == "incr" || mode == "incr-unsized" || mode == "stall" || mode == "announce") {
            StartIncremental(request, mode == "announce" ? announced : std::uint32_t(data.size()));
            return;
        }
        if (mode == "late") {
            usleep(useconds_t(lateMs) * 1000);
        }
        Put(request.requestor, request.property, wanted, data);
        x11_selection::Notify(c, request, request.property);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    Owner owner{c,
                xcb_generate_id(c),
                x11_selection::Intern(c, "CLIPBOARD"),
                x11_selection::Intern(c, "TARGETS"),
                x11_selection::Intern(c, "UTF8_STRING"),
                x11_selection::Intern(c, "INCR"),
                argv[1]};
    if (owner.mode == "announce" && argc > 2) {
        owner.announced = std::uint32_t(std::strtoul(argv[2], nullptr, 10));
    } else if (owner.mode == "late" && argc > 3) {
        owner.lateMs = std::atoi(argv[2]);
        owner.data = ReadFile(argv[3]);
    } else if (argc > 2) {
        owner.data = ReadFile(argv[2]);
    }
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner.window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, owner.window, owner.clipboard, XCB_CURRENT_TIME);
    xcb_flush(c);
    std::printf("owner\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const int type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_REQUEST) {
            owner.Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        } else if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            break;
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify->window == owner.requestor && notify->atom == owner.property &&
                notify->state == XCB_PROPERTY_DELETE) {
                owner.NextPart();
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
