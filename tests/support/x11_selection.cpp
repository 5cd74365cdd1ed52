/*
 * Looks up atoms with a round trip to the X server and sends the event that completes a selection
 * request.
 */
#include "x11_selection.h"

#include <cstdint>
#include <cstdlib>

namespace x11_selection {

xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.data()),
        nullptr);
    // The reply is null on failure, and free() accepts that.
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Store the value in the property before calling this, as the requestor may read it once the event
// arrives.
void Notify(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
            xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

}  // namespace x11_selection
