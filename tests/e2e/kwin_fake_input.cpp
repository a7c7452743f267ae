// Keys and pointer for the end-to-end runs under KWin (kwin_display.sh), through KWin's fake-input protocol:
// neither wtype's virtual keyboard nor xdotool reaches a KWin on its virtual backend. KWin serves the
// protocol to every client only with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
// usage: kwin_fake_input STEP...   each STEP one of
//   key NAME[+NAME...]   press the keys in order, release them in reverse (alt+F3, shift+Tab, Return)
//   type TEXT            each character of TEXT as the US layout types it (letters, digits, space)
//   move X Y             the pointer to X,Y of the whole desktop
//   move-by DX DY        the pointer by DX,DY
//   click                the left button pressed and released
//   hold                 stays connected until killed: KWin adds a keyboard and pointer for each client of the
//                        protocol and takes them away as it leaves, so without one that stays, the seat's
//                        capabilities would come and go with every step, and a step's events could come before
//                        a client has taken the pointer that it brings
// Exit code 1: the compositor is not there or does not offer the protocol; 2: a step it cannot read.
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Globals {
    org_kde_kwin_fake_input* fake = nullptr;
    uint32_t version = 0;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0) {
        globals->version = version < 4 ? version : 4;
        globals->fake = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, globals->version));
    }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Linux input event codes (linux/input-event-codes.h) of the keys the runs press.
struct NamedKey {
    std::string_view name;
    uint32_t code;
};
constexpr NamedKey kNamedKeys[] = {{"Escape", 1}, {"BackSpace", 14}, {"Tab", 15},    {"Return", 28}, {"ctrl", 29},
                                   {"shift", 42}, {"alt", 56},       {"space", 57},  {"F3", 61},     {"F4", 62},
                                   {"Up", 103},   {"Left", 105},     {"Right", 106}, {"Down", 108},  {"super", 125}};
constexpr std::string_view kLetterRow[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr uint32_t kLetterRowStart[] = {16, 30, 44};

// The code of a key name or a single letter or digit, 0 if there is none.
uint32_t CodeOf(std::string_view name) {
    for (const NamedKey& key : kNamedKeys)
        if (key.name == name) return key.code;
    if (name.size() != 1) return 0;
    char c = name[0];
    if (c >= '1' && c <= '9') return 2 + (c - '1');
    if (c == '0') return 11;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (int row = 0; row < 3; ++row) {
        size_t at = kLetterRow[row].find(c);
        if (at != std::string_view::npos) return kLetterRowStart[row] + static_cast<uint32_t>(at);
    }
    return 0;
}

constexpr uint32_t kPressed = 1;
constexpr uint32_t kReleased = 0;
constexpr uint32_t kLeftButton = 0x110;  // BTN_LEFT

class Injector {
public:
    Injector(wl_display* display, org_kde_kwin_fake_input* fake) : display_(display), fake_(fake) {}

    void Keys(const std::vector<uint32_t>& codes) {
        for (uint32_t code : codes) org_kde_kwin_fake_input_keyboard_key(fake_, code, kPressed);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            org_kde_kwin_fake_input_keyboard_key(fake_, *code, kReleased);
        Settle();
    }
    void Move(double x, double y) {
        org_kde_kwin_fake_input_pointer_motion_absolute(fake_, wl_fixed_from_double(x), wl_fixed_from_double(y));
        Settle();
    }
    void MoveBy(double dx, double dy) {
        org_kde_kwin_fake_input_pointer_motion(fake_, wl_fixed_from_double(dx), wl_fixed_from_double(dy));
        Settle();
    }
    void Click() {
        org_kde_kwin_fake_input_button(fake_, kLeftButton, kPressed);
        org_kde_kwin_fake_input_button(fake_, kLeftButton, kReleased);
        Settle();
    }

private:
    // KWin takes each request as it reads it; the round trip makes sure it has, so that steps keep their order
    // against whatever the run does next.
    void Settle() { wl_display_roundtrip(display_); }

    wl_display* display_;
    org_kde_kwin_fake_input* fake_;
};

bool ParseNumber(const char* text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

int Usage(const char* why) {
    std::fprintf(stderr, "kwin_fake_input: %s\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kwin_fake_input: no Wayland display to connect to\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.fake == nullptr || globals.version < 4) {
        std::fprintf(stderr,
                     "kwin_fake_input: the compositor offers no org_kde_kwin_fake_input of version 4 "
                     "(KWin with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(globals.fake, "larko end-to-end tests", "keys and pointer of a test run");
    Injector injector(display, globals.fake);

    for (int i = 1; i < argc; ++i) {
        std::string_view step = argv[i];
        if (step == "key" && i + 1 < argc) {
            std::vector<uint32_t> codes;
            std::string_view names = argv[++i];
            while (!names.empty()) {
                size_t plus = names.find('+');
                std::string_view name = names.substr(0, plus);
                uint32_t code = CodeOf(name);
                if (code == 0) return Usage(("no key named " + std::string(name)).c_str());
                codes.push_back(code);
                names = plus == std::string_view::npos ? std::string_view() : names.substr(plus + 1);
            }
            injector.Keys(codes);
        } else if (step == "type" && i + 1 < argc) {
            for (const char* c = argv[++i]; *c != '\0'; ++c) {
                uint32_t code = *c == ' ' ? CodeOf("space") : CodeOf(std::string_view(c, 1));
                if (code == 0) return Usage(("cannot type " + std::string(c, 1)).c_str());
                if (*c >= 'A' && *c <= 'Z')
                    injector.Keys({CodeOf("shift"), code});
                else
                    injector.Keys({code});
            }
        } else if ((step == "move" || step == "move-by") && i + 2 < argc) {
            double x, y;
            if (!ParseNumber(argv[i + 1], &x) || !ParseNumber(argv[i + 2], &y)) return Usage("not a place");
            i += 2;
            if (step == "move")
                injector.Move(x, y);
            else
                injector.MoveBy(x, y);
        } else if (step == "click") {
            injector.Click();
        } else if (step == "hold") {
            while (wl_display_dispatch(display) != -1) {}
            return 0;
        } else {
            return Usage(("cannot read the step " + std::string(step)).c_str());
        }
    }
    wl_display_disconnect(display);
    return 0;
}
