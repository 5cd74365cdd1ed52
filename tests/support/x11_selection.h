#pragma once
// What the test programs that own an X11 selection share: atoms by name, and the answer to a
// program that asked for the selection.

#include <xcb/xcb.h>

#include <string_view>

namespace x11_selection {

// The atom of this name, made if it was not there; XCB_ATOM_NONE if the server did not answer.
[[nodiscard]] xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name);

// Tells the requestor its request is answered: the value is in `property`, or XCB_ATOM_NONE for
// a refusal.
void Notify(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
            xcb_atom_t property);

}  // namespace x11_selection
