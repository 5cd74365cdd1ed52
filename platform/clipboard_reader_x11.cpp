/*
 * Asks the clipboard's owner to write its text into a property on a window made for this one
 * reading, then fetches it from there. ReadClipboard opens the connection and gathers window,
 * atoms and limits in a Transfer; Convert makes one request and either takes the property whole or
 * passes on to TakeIncrementally. Peek learns the size before TakeProperty fetches, so the limit
 * is tested ahead of the data. Deleting the property is part of the protocol: it must follow the
 * reading, since it lets the owner send the next part.
 */
#include "platform/clipboard_reader_x11.h"

#include <QString>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::x11 {

namespace {

using Clock = std::chrono::steady_clock;

// xcb allocates events with malloc, so free has to release them, not delete.
struct FreeEvent {
    void operator()(void* event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// The 0 has the server create an atom it does not know yet. A failed request gives XCB_ATOM_NONE.
xcb_atom_t Intern(xcb_connection_t* c, std::string_view name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// One transfer: the requestor window of our own and the property the owner writes into.
struct Transfer {
    xcb_connection_t* c;
    xcb_window_t window;
    xcb_atom_t clipboard;
    xcb_atom_t property;
    xcb_atom_t incr;
    std::size_t mostBytes;
    // Counted anew for each wait, so a long transfer in many parts is not cut off as a whole.
    std::chrono::milliseconds patience;
};

// The next event `wanted` takes; nothing once the owner has been silent for the whole patience.
template <typename Wanted>
Event WaitFor(const Transfer& t, Wanted wanted) {
    // Requests still in xcb's buffer must go out first, or the owner would have nothing to answer.
    xcb_flush(t.c);
    const auto deadline = Clock::now() + t.patience;
    for (;;) {
        // The queue is emptied before poll: xcb may have read events off the socket already while
        // it waited for a reply, and poll would not report those. Events not wanted are dropped
        // and do not extend the deadline.
        while (xcb_generic_event_t* event = xcb_poll_for_event(t.c)) {
            if (wanted(event)) {
                return Event(event);
            }
            std::free(event);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (xcb_connection_has_error(t.c) || left.count() <= 0) {
            return nullptr;
        }
        pollfd ready{xcb_get_file_descriptor(t.c), POLLIN, 0};
        poll(&ready, 1, int(left.count()));
    }
}

// The top bit marks an event sent by another client, as the owner's SelectionNotify is: 159 & 0x7F
// gives 31, XCB_SELECTION_NOTIFY.
int TypeOf(const xcb_generic_event_t* event) {
    return event->response_type & 0x7F;
}

struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::uint32_t size = 0;  // in bytes
};

// Asks for zero units of data, so the reply carries the type and, in bytes_after, the full size,
// but no content.
Property Peek(const Transfer& t) {
    auto* reply = xcb_get_property_reply(
        t.c, xcb_get_property(t.c, 0, t.window, t.property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr);
    Property property;
    if (reply != nullptr) {
        property = {reply->type, reply->bytes_after};
    }
    std::free(reply);
    return property;
}

// Appends the property's `size` bytes, a few megabytes per request, then deletes it, which tells
// an incremental owner to send the next part.
bool TakeProperty(const Transfer& t, std::uint32_t size, QByteArray& text) {
    constexpr std::uint32_t kPieceUnits = 1 << 20;  // 4 MiB
    // Offsets count units of four bytes. A property of 10 MiB takes three requests, for 4, 4 and 2
    // MiB; then offset * 4 is 12 MiB and the loop ends.
    for (std::uint32_t offset = 0; offset * 4 < size;) {
        auto* reply =
            xcb_get_property_reply(t.c,
                                   xcb_get_property(t.c, 0, t.window, t.property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, offset, kPieceUnits),
                                   nullptr);
        if (reply == nullptr) {
            return false;
        }
        const int length = xcb_get_property_value_length(reply);
        text.append(static_cast<const char*>(xcb_get_property_value(reply)), length);
        std::free(reply);
        // Nothing returned before the expected end means the property has shrunk or gone.
        if (length == 0) {
            return false;
        }
        offset += kPieceUnits;
    }
    xcb_delete_property(t.c, t.window, t.property);
    xcb_flush(t.c);
    return text.size() >= qsizetype(size);
}

// The size an incremental owner announces, read without deleting the announcement: deleting
// it asks for the first part. Some owners (xclip) announce none: 0.
std::optional<std::uint32_t> IncrementalSize(const Transfer& t) {
    auto* reply = xcb_get_property_reply(
        t.c, xcb_get_property(t.c, 0, t.window, t.property, t.incr, 0, 1), nullptr);
    // Only a failed request gives nullopt; a value shorter than four bytes leaves the size at 0.
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::uint32_t size = 0;
    if (xcb_get_property_value_length(reply) >= int(sizeof size)) {
        std::memcpy(&size, xcb_get_property_value(reply), sizeof size);
    }
    std::free(reply);
    return size;
}

// The parts follow one another, each announced by a new value of the property, until an empty
// one. The announced size is at least the whole, so a text too large is refused unsent.
ClipboardReading TakeIncrementally(const Transfer& t, std::uint32_t lowerBound) {
    // An announced 0 passes here, so the running total is checked again for each part below.
    if (lowerBound > t.mostBytes) {
        return {ClipboardRead::kTooLarge, {}};
    }
    ClipboardReading reading{ClipboardRead::kText, {}};
    reading.utf8.reserve(qsizetype(lowerBound));
    xcb_delete_property(t.c, t.window, t.property);
    for (;;) {
        // Our own deletions raise PropertyNotify too, with another state, and must not pass for a
        // part. The notice of the INCR announcement came before the SelectionNotify, so Convert's
        // wait has already dropped it.
        const Event event = WaitFor(t, [&t](const xcb_generic_event_t* e) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            return TypeOf(e) == XCB_PROPERTY_NOTIFY && notify->window == t.window &&
                   notify->atom == t.property && notify->state == XCB_PROPERTY_NEW_VALUE;
        });
        if (!event) {
            return {ClipboardRead::kUnreadable, {}};
        }
        const Property part = Peek(t);
        if (part.size == 0) {
            xcb_delete_property(t.c, t.window, t.property);
            xcb_flush(t.c);
            return reading;
        }
        // With a limit of 1000 and 900 bytes held, a part of 200 is refused before it is fetched.
        if (std::size_t(reading.utf8.size()) + part.size > t.mostBytes) {
            return {ClipboardRead::kTooLarge, {}};
        }
        if (!TakeProperty(t, part.size, reading.utf8)) {
            return {ClipboardRead::kUnreadable, {}};
        }
    }
}

// kNoText when the owner refuses the target.
ClipboardReading Convert(const Transfer& t, xcb_atom_t target) {
    // Clears what an earlier attempt may have left, since both attempts of ReadClipboard use the
    // same property.
    xcb_delete_property(t.c, t.window, t.property);
    xcb_convert_selection(t.c, t.window, t.clipboard, target, t.property, XCB_CURRENT_TIME);
    const Event event = WaitFor(t, [&t](const xcb_generic_event_t* e) {
        return TypeOf(e) == XCB_SELECTION_NOTIFY &&
               reinterpret_cast<const xcb_selection_notify_event_t*>(e)->requestor == t.window;
    });
    if (!event) {
        return {ClipboardRead::kUnreadable, {}};
    }
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property == XCB_NONE) {
        return {ClipboardRead::kNoText, {}};
    }
    const Property offered = Peek(t);
    // The type INCR means that the property holds an announcement, not the text.
    if (offered.type == t.incr) {
        const std::optional<std::uint32_t> lowerBound = IncrementalSize(t);
        if (!lowerBound) {
            return {ClipboardRead::kUnreadable, {}};
        }
        return TakeIncrementally(t, *lowerBound);
    }
    if (offered.size > t.mostBytes) {
        xcb_delete_property(t.c, t.window, t.property);
        return {ClipboardRead::kTooLarge, {}};
    }
    ClipboardReading reading{ClipboardRead::kText, {}};
    // An empty property is an empty text: the status stays kText, unlike a refusal, which gives
    // kNoText.
    if (offered.size > 0 && !TakeProperty(t, offered.size, reading.utf8)) {
        return {ClipboardRead::kUnreadable, {}};
    }
    return reading;
}

// The window is never mapped; it only has to exist to receive the property. Property changes are
// selected at creation, because without them no part of an incremental transfer would be noticed.
// XCB_WINDOW_NONE means the display has no screen of that number.
xcb_window_t RequestorWindow(xcb_connection_t* c, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return XCB_WINDOW_NONE;
    }
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    return window;
}

bool HasOwner(xcb_connection_t* c, xcb_atom_t selection) {
    auto* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

}  // namespace

// UTF-8 first; an owner that offers only Latin-1 (STRING) is read in that.
ClipboardReading ReadClipboard(std::size_t mostBytes, std::chrono::milliseconds patience) {
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // object still needs xcb_disconnect.
    const Connection connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) {
        return {ClipboardRead::kUnreadable, {}};
    }
    const xcb_atom_t clipboard = Intern(c, "CLIPBOARD");
    if (!HasOwner(c, clipboard)) {
        return {ClipboardRead::kNoText, {}};
    }
    const Transfer transfer{.c = c,
                            .window = RequestorWindow(c, screenNumber),
                            .clipboard = clipboard,
                            .property = Intern(c, "QUILLMOOR_CLIPBOARD"),
                            .incr = Intern(c, "INCR"),
                            .mostBytes = mostBytes,
                            .patience = patience};
    if (transfer.window == XCB_WINDOW_NONE) {
        return {ClipboardRead::kUnreadable, {}};
    }
    ClipboardReading reading = Convert(transfer, Intern(c, "UTF8_STRING"));
    // Only a refusal leads to the second request. A silent owner or a text too large is reported
    // at once, without another wait.
    if (reading.status == ClipboardRead::kNoText) {
        reading = Convert(transfer, XCB_ATOM_STRING);
        if (reading.status == ClipboardRead::kText) {
            // The limit applied to the Latin-1 bytes; the result can be up to twice as long, as é
            // grows from E9 to C3 A9.
            reading.utf8 = QString::fromLatin1(reading.utf8).toUtf8();
        }
    }
    xcb_destroy_window(c, transfer.window);
    xcb_flush(c);
    return reading;
}

}  // namespace platform::x11
