// wayland_pointer: gives a headless wlroots compositor a pointer device, so that the seat
// offers clients a pointer and sway's own "seat seat0 cursor ..." commands reach them as
// clicks. Prints "ready" once the device exists and keeps it until it is stopped or the
// compositor goes.
#include <wayland-client.h>
#include <cstdio>
#include <cstring>

// The two interfaces of wlroots' virtual pointer protocol this tool uses: only the request
// that creates a device, at its index in the protocol.
namespace {

const wl_interface virtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface* createTypes[] = {&wl_seat_interface, &virtualPointerInterface};
const wl_message managerRequests[] = {{"create_virtual_pointer", "?on", createTypes}};
const wl_interface managerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 1, managerRequests, 0, nullptr};

wl_proxy* manager = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, managerInterface.name) == 0) {
        manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &managerInterface, 1));
    }
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {Global, GlobalRemove};

}  // namespace

int main(void) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "wayland_pointer: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (manager == nullptr) {
        std::fprintf(stderr, "wayland_pointer: the compositor offers no virtual pointers\n");
        return 1;
    }
    wl_proxy_marshal_constructor(manager, 0, &virtualPointerInterface, nullptr, nullptr);
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {
    }
    wl_display_disconnect(display);
    return 0;
}
