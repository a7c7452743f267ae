// Dead keys and the Compose key through xkbcommon's compose tables.
#include "win16/drivers/xkb/compose.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

namespace win16::backend::xkb {

Compose::Compose(xkb_compose_table* table) {
    if (!table) return;
    state_ = xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS);
    xkb_compose_table_unref(table);  // the state holds its own reference
}

Compose::~Compose() {
    if (state_) xkb_compose_state_unref(state_);
}

Compose& Compose::operator=(Compose&& other) noexcept {
    if (this != &other) {
        if (state_) xkb_compose_state_unref(state_);
        state_ = other.state_;
        other.state_ = nullptr;
    }
    return *this;
}

const char* Compose::EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "C";
}

Compose Compose::OfLocale(const char* locale) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context) return {};
    // A legacy locale's table fails line by line, at length; the fallback after it says what matters.
    const xkb_log_level level = xkb_context_get_log_level(context);
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    xkb_compose_table* table = xkb_compose_table_new_from_locale(context, locale, XKB_COMPOSE_COMPILE_NO_FLAGS);
    xkb_context_set_log_level(context, level);
    // xkbcommon reads the C locale's table as the generic UTF-8 one.
    if (!table) table = xkb_compose_table_new_from_locale(context, "C", XKB_COMPOSE_COMPILE_NO_FLAGS);
    xkb_context_unref(context);  // the table holds its own reference
    return Compose(table);
}

Compose::Step Compose::Feed(std::uint32_t keysym, std::string& composed) {
    composed.clear();
    if (!state_) return Step::Pass;
    // Modifiers leave a sequence as it is.
    if (xkb_compose_state_feed(state_, keysym) == XKB_COMPOSE_FEED_IGNORED) return Step::Pass;
    switch (xkb_compose_state_get_status(state_)) {
    case XKB_COMPOSE_COMPOSING:
        return Step::Pending;
    case XKB_COMPOSE_COMPOSED: {
        char utf8[64];
        const int length = xkb_compose_state_get_utf8(state_, utf8, sizeof utf8);
        if (length > 0 && static_cast<std::size_t>(length) < sizeof utf8) {
            composed.assign(utf8, static_cast<std::size_t>(length));
        } else {
            // A sequence that names its result by keysym only.
            char one[8];
            const int n = xkb_keysym_to_utf8(xkb_compose_state_get_one_sym(state_), one, sizeof one);
            if (n > 1) composed.assign(one, static_cast<std::size_t>(n - 1));  // n counts the closing zero
        }
        xkb_compose_state_reset(state_);
        return Step::Composed;
    }
    case XKB_COMPOSE_CANCELLED:
        xkb_compose_state_reset(state_);
        return Step::Dropped;
    case XKB_COMPOSE_NOTHING:
    default:
        return Step::Pass;
    }
}

}  // namespace win16::backend::xkb
