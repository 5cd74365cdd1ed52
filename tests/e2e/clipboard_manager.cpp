// clipboard_manager DIR: the part of a desktop clipboard manager that programs meet when they
// end. It owns CLIPBOARD_MANAGER; when a program asks it to SAVE_TARGETS, it takes the
// clipboard's text as its own copy, as a real manager would keep it in its history, and writes
// it to DIR/saved-N, with DIR/saved-N.targets listing the formats that were offered. Prints
// "ready" once it owns the selection; ends when another manager takes it over.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "x11_selection.h"

namespace {

// xcb allocates events and replies with malloc and leaves freeing to the caller, so each is held
// with std::free as its deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Both are set once in main, before any of the helpers below runs, and shared by them.
xcb_connection_t* connection = nullptr;
xcb_window_t window = 0;

xcb_atom_t Atom(std::string_view name) {
    return x11_selection::Intern(connection, name);
}

// Asks the clipboard's owner for `target` and waits for the answer; the bytes, or nothing.
std::vector<char> Convert(xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property) {
    // The owner puts its answer in `property` on our window and then sends a SelectionNotify.
    xcb_convert_selection(connection, window, selection, target, property, XCB_CURRENT_TIME);
    // Requests wait in xcb's buffer; unflushed, this one might never leave and the loop below
    // would wait forever.
    xcb_flush(connection);
    for (;;) {
        Reply<xcb_generic_event_t> event(xcb_wait_for_event(connection), &std::free);
        if (!event) {
            return {};
        }
        // The top bit marks events sent by another client, as a SelectionNotify is, so it is
        // masked off before comparing.
        if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
            continue;
        }
        auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
        // No property is how an owner refuses a target.
        if (notify->property == XCB_ATOM_NONE) {
            return {};
        }
        // The 1 deletes the property once it is read to the end, leaving the same atom free for
        // the next conversion. The length limit counts 4-byte units, so 1 << 24 allows 64 MiB.
        Reply<xcb_get_property_reply_t> value(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
                                   nullptr),
            &std::free);
        if (!value) {
            return {};
        }
        const char* bytes = static_cast<const char*>(xcb_get_property_value(value.get()));
        const int length = xcb_get_property_value_length(value.get());
        return {bytes, bytes + length};
    }
}

std::string AtomName(xcb_atom_t atom) {
    Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr),
        &std::free);
    if (!reply) {
        return {};
    }
    // The name in the reply has no terminating NUL, so its length must be passed.
    return {xcb_get_atom_name_name(reply.get()),
            std::size_t(xcb_get_atom_name_name_length(reply.get()))};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const std::string dir = argv[1];
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    // Never mapped: the window exists to own the selection and to receive converted properties.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t manager = Atom("CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = Atom("SAVE_TARGETS");
    const xcb_atom_t clipboard = Atom("CLIPBOARD");
    const xcb_atom_t utf8 = Atom("UTF8_STRING");
    const xcb_atom_t targets = Atom("TARGETS");
    const xcb_atom_t kept = Atom("QUILLMOOR_TEST_KEPT");
    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    // Setting the owner brings no reply, so the server is asked who owns the selection now;
    // "ready" is printed only after it names our window.
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, manager),
                                      nullptr),
        &std::free);
    if (!owner || owner->owner != window) {
        return 1;
    }
    std::puts("ready");
    // Into a pipe stdout is block-buffered; without the flush a reader waiting for "ready" would
    // not see it.
    std::fflush(stdout);

    for (int saved = 0;;) {
        Reply<xcb_generic_event_t> event(xcb_wait_for_event(connection), &std::free);
        if (!event) {
            return 0;
        }
        const int type = event->response_type & 0x7F;
        // This window owns no other selection, so a clear can only mean CLIPBOARD_MANAGER.
        if (type == XCB_SELECTION_CLEAR) {
            return 0;
        }
        if (type != XCB_SELECTION_REQUEST) {
            continue;
        }
        const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event.get());
        if (request.selection != manager || request.target != saveTargets) {
            // A refusal is answered too, so that the requester is not left waiting.
            x11_selection::Notify(connection, request, XCB_ATOM_NONE);
            continue;
        }
        // Only accepted requests take a number; the first is saved-1.
        const std::string name = dir + "/saved-" + std::to_string(++saved);
        const std::vector<char> offered = Convert(clipboard, targets, kept);
        std::ofstream list(name + ".targets");
        // The formats come as packed 4-byte atoms, and an incomplete one at the end is skipped: 10
        // bytes give the atoms at 0 and 4, since 8 + 4 exceeds 10.
        for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= offered.size();
             at += sizeof(xcb_atom_t)) {
            list << AtomName(*reinterpret_cast<const xcb_atom_t*>(offered.data() + at)) << "\n";
        }
        const std::vector<char> text = Convert(clipboard, utf8, kept);
        // The temporary stream closes at the end of this statement, so the text is in its file
        // before the requester is answered. A failed conversion leaves an empty file.
        std::ofstream(name, std::ios::binary).write(text.data(), std::streamsize(text.size()));
        // Answered last, because a program that is ending may drop its clipboard once it hears
        // back. Older clients may name no property; by convention the target then stands in for
        // it.
        x11_selection::Notify(
            connection, request,
            request.property == XCB_ATOM_NONE ? request.target : request.property);
    }
}
