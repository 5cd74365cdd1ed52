// wayland_paste: prints the text of the Wayland selection, read through wlroots' data-control
// protocol (which kwin offers too), and exits 1 saying "No selection" when there is none.
// wl-paste waits for the selection event that names the selection, and kwin 5.27 sends it to a
// new data-control device only when there is a selection: with none, wl-paste waits for ever.
// Here the compositor's answer to a round trip made after the device closes the question: the
// selection comes before it, or there is none.
#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The requests and events of the protocol this tool uses, at their indexes in it.
namespace {

const wl_interface* noTypes[] = {nullptr, nullptr};
const wl_message offerRequests[] = {{"receive", "sh", noTypes}, {"destroy", "", noTypes}};
const wl_message offerEvents[] = {{"offer", "s", noTypes}};
const wl_interface offerInterface = {
    "zwlr_data_control_offer_v1", 1, 2, offerRequests, 1, offerEvents};
const wl_interface sourceInterface = {"zwlr_data_control_source_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface* selectionTypes[] = {&sourceInterface};
const wl_interface* newOfferTypes[] = {&offerInterface};
const wl_interface* offerTypes[] = {&offerInterface};
const wl_message deviceRequests[] = {{"set_selection", "?o", selectionTypes},
                                     {"destroy", "", noTypes}};
const wl_message deviceEvents[] = {
    {"data_offer", "n", newOfferTypes}, {"selection", "?o", offerTypes}, {"finished", "", noTypes}};
const wl_interface deviceInterface = {
    "zwlr_data_control_device_v1", 1, 2, deviceRequests, 3, deviceEvents};
const wl_interface* createSourceTypes[] = {&sourceInterface};
const wl_interface* getDeviceTypes[] = {&deviceInterface, &wl_seat_interface};
const wl_message managerRequests[] = {{"create_data_source", "n", createSourceTypes},
                                      {"get_data_device", "no", getDeviceTypes},
                                      {"destroy", "", noTypes}};
const wl_interface managerInterface = {
    "zwlr_data_control_manager_v1", 1, 3, managerRequests, 0, nullptr};
constexpr uint32_t kReceive = 0;
constexpr uint32_t kGetDataDevice = 1;

// Text first in the form that names its encoding, as wl-paste prefers it.
const char* const kTextTypes[] = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING"};

struct Offer {
    wl_proxy* proxy = nullptr;
    std::vector<std::string> types;
};

wl_proxy* manager = nullptr;
wl_seat* seat = nullptr;
std::vector<Offer*> offers;
Offer* selection = nullptr;
bool selectionTold = false;

// A listener is a table of functions, one for each event in the protocol's order.
template <typename Listener>
void Listen(wl_proxy* proxy, const Listener& listener, void* data) {
    wl_proxy_add_listener(
        proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)), data);
}

void OfferType(void* data, wl_proxy*, const char* type) {
    static_cast<Offer*>(data)->types.emplace_back(type);
}

struct OfferListener {
    void (*offer)(void*, wl_proxy*, const char*);
};
const OfferListener offerListener = {OfferType};

// Left to the end of the process, as the tool reads one selection and ends.
void DataOffer(void*, wl_proxy*, wl_proxy* proxy) {
    auto* offer = new Offer{proxy, {}};
    offers.push_back(offer);
    Listen(proxy, offerListener, offer);
}

void Selection(void*, wl_proxy*, wl_proxy* proxy) {
    selectionTold = true;
    selection = proxy == nullptr ? nullptr : static_cast<Offer*>(wl_proxy_get_user_data(proxy));
}

void Finished(void*, wl_proxy*) {}

struct DeviceListener {
    void (*dataOffer)(void*, wl_proxy*, wl_proxy*);
    void (*selection)(void*, wl_proxy*, wl_proxy*);
    void (*finished)(void*, wl_proxy*);
};
const DeviceListener deviceListener = {DataOffer, Selection, Finished};

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, managerInterface.name) == 0) {
        manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &managerInterface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && seat == nullptr) {
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void GlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener = {Global, GlobalRemove};

const char* TextType(const Offer& offer) {
    for (const char* wanted : kTextTypes) {
        for (const std::string& type : offer.types) {
            if (type == wanted) {
                return wanted;
            }
        }
    }
    return nullptr;
}

// The owner writes the text into the pipe and closes its end; the compositor passes the fd on.
bool Receive(wl_display* display, const Offer& offer, const char* type) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    wl_proxy_marshal(offer.proxy, kReceive, type, ends[1]);
    close(ends[1]);
    wl_display_flush(display);
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0) {
        std::fwrite(buffer, 1, static_cast<size_t>(got), stdout);
    }
    close(ends[0]);
    return got == 0;
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "wayland_paste: no Wayland display\n");
        return 2;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (manager == nullptr || seat == nullptr) {
        std::fprintf(stderr, "wayland_paste: the compositor offers no data control for a seat\n");
        return 2;
    }
    auto* device =
        wl_proxy_marshal_constructor(manager, kGetDataDevice, &deviceInterface, nullptr, seat);
    Listen(device, deviceListener, nullptr);
    if (wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "wayland_paste: the compositor went away\n");
        return 2;
    }
    if (selection == nullptr) {
        // kwin 5.27 tells nothing when there is none; wlroots tells of an empty selection.
        std::fprintf(stderr, selectionTold ? "No selection\n" : "No selection (none told)\n");
        return 1;
    }
    const char* type = TextType(*selection);
    if (type == nullptr) {
        std::fprintf(stderr, "wayland_paste: the selection holds no text\n");
        return 1;
    }
    const bool received = Receive(display, *selection, type);
    wl_display_disconnect(display);
    return received ? 0 : 2;
}
