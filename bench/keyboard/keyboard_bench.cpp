// The keyboard of the XKB backends: loading the compose table of a UTF-8 locale (the generic one, as most
// locales have it), which every keyboard does once as the program starts, with the memory the table holds;
// and a key pressed and released, alone and after a dead key.
#include <benchmark/benchmark.h>
#include <linux/input-event-codes.h>
#include <malloc.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <deque>
#include <string>

#include "win16/drivers/xkb/keyboard.h"

namespace {

using win16::backend::Event;
using win16::backend::xkb::Compose;
using win16::backend::xkb::Keyboard;
using win16::backend::xkb::KeycodeOfEvdev;

// Blocks in use, those that malloc maps on their own (the large ones) included.
std::size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void ComposeTableOfALocale(benchmark::State& state) {
    // The system's table alone, not a user's own.
    unsetenv("XCOMPOSEFILE");
    setenv("HOME", "/nonexistent", 1);
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
    std::size_t held = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        Compose compose = Compose::OfLocale("de_DE.UTF-8");
        held = HeapInUse() - before;
        benchmark::DoNotOptimize(compose);
    }
    if (held == 0) state.SkipWithError("no compose table: libx11-data is not installed");
    state.counters["bytes_held"] = static_cast<double>(held);
}
BENCHMARK(ComposeTableOfALocale)->Unit(benchmark::kMillisecond);

// A German keyboard's keymap, as a compositor sends it.
std::string GermanKeymap() {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "de", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    std::string copy = text ? text : "";
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return copy;
}

void KeyTyped(benchmark::State& state, bool afterADeadKey) {
    Keyboard k(Compose::OfLocale("C.UTF-8"));
    if (!k.SetKeymap(GermanKeymap())) state.SkipWithError("the German keymap does not compile");
    std::deque<Event> events;
    for (auto _ : state) {
        if (afterADeadKey) {
            k.Key(KeycodeOfEvdev(KEY_EQUAL), true, false, 0, 0, events);
            k.Key(KeycodeOfEvdev(KEY_EQUAL), false, false, 0, 0, events);
        }
        k.Key(KeycodeOfEvdev(KEY_E), true, false, 0, 0, events);
        k.Key(KeycodeOfEvdev(KEY_E), false, false, 0, 0, events);
        benchmark::DoNotOptimize(events.back());
        events.clear();
    }
}
BENCHMARK_CAPTURE(KeyTyped, e, false);
BENCHMARK_CAPTURE(KeyTyped, acute_then_e, true);

}  // namespace
