// Which of the saver's Wayland surfaces to make again, and when.
#include "win16/drivers/wayland/screen_hold.h"

#include <algorithm>

#include "win16/backend/uptime_clock.h"

namespace win16::backend::wayland {

ScreenHold::Surface* ScreenHold::Find(std::uint32_t surface) {
    const auto it = std::find_if(surfaces_.begin(), surfaces_.end(), [&](const Surface& s) { return s.id == surface; });
    return it == surfaces_.end() ? nullptr : &*it;
}

const ScreenHold::OutputMakings* ScreenHold::MakingsOf(std::uint32_t output) const {
    const auto it =
        std::find_if(makings_.begin(), makings_.end(), [&](const OutputMakings& m) { return m.output == output; });
    return it == makings_.end() ? nullptr : &*it;
}

// Starts a record with none of the marks a former one had. The output's entry in makings_ outlives
// its surfaces, so the gap carries over to the next surface made on that output.
void ScreenHold::Made(std::uint32_t surface, std::uint32_t output, std::uint32_t now) {
    Dropped(surface);
    surfaces_.push_back({.id = surface, .output = output});
    const auto it =
        std::find_if(makings_.begin(), makings_.end(), [&](const OutputMakings& m) { return m.output == output; });
    if (it == makings_.end()) {
        makings_.push_back({.output = output, .last = now});
        return;
    }
    it->gap = now - it->last < kHoldsMs ? std::min(it->gap * 2, kLastGapMs) : kFirstGapMs;
    it->last = now;
}

// Keyboard state is left alone: lastHolder_ may go on naming an id no longer held, for which Find
// gives null, and a running away time still counts for the surfaces that remain.
void ScreenHold::Dropped(std::uint32_t surface) {
    std::erase_if(surfaces_, [&](const Surface& s) { return s.id == surface; });
}

void ScreenHold::Entered(std::uint32_t surface, bool ownOutput) {
    Surface* s = Find(surface);
    if (!s) return;
    if (ownOutput) {
        // Until this is set, entering another output does not count against the surface, so one
        // that first shows elsewhere is not made again for that alone.
        s->enteredOwn = true;
    } else if (s->enteredOwn) {
        s->displaced = true;
    }
}

void ScreenHold::Left(std::uint32_t surface, bool ownOutput) {
    Surface* s = Find(surface);
    if (s && ownOutput && s->enteredOwn) s->displaced = true;
}

void ScreenHold::Displaced(std::uint32_t surface) {
    if (Surface* s = Find(surface)) s->displaced = true;
}

void ScreenHold::KeyboardEntered(std::optional<std::uint32_t> surface, std::uint32_t now) {
    Surface* to = surface ? Find(*surface) : nullptr;
    if (!to) {
        // A surface of ours that the saver does not hold (one going away): ours no more than another's.
        if (keyboardOn_) lastHolder_ = keyboardOn_;
        keyboardOn_.reset();
        // An away time already running is kept: a leave followed by the entering of another
        // client's surface does not start the grace anew.
        if (lastHolder_ && !keyboardAwaySince_) keyboardAwaySince_ = now;
        return;
    }
    // Tested before both values are overwritten below. If A has the keyboard, B takes it for the
    // first time and it then goes back to A, only that return marks a surface: B.
    if (toplevels_ && to->hadKeyboard && lastHolder_ && *lastHolder_ != to->id)
        if (Surface* from = Find(*lastHolder_)) from->focusTaken = true;
    to->hadKeyboard = true;
    keyboardOn_ = to->id;
    lastHolder_ = to->id;
    keyboardAwaySince_.reset();
}

void ScreenHold::KeyboardLeft(std::uint32_t now) {
    if (keyboardOn_) lastHolder_ = keyboardOn_;
    keyboardOn_.reset();
    if (lastHolder_ && !keyboardAwaySince_) keyboardAwaySince_ = now;
}

// With lastHolder_ forgotten too, no away time can start until one of ours has had the keyboard
// again.
void ScreenHold::KeyboardGone() {
    keyboardOn_.reset();
    lastHolder_.reset();
    keyboardAwaySince_.reset();
}

bool ScreenHold::Lost(const Surface& s, std::uint32_t now) const {
    if (s.displaced || s.focusTaken) return true;
    return keyboardAwaySince_ && Reached(now, *keyboardAwaySince_ + kKeyboardGraceMs);
}

// An output's first surface, made at 1000, may be made again from 1250. Made leaves an entry for
// each output it is given and none is removed, so a held surface never gets the 0.
std::uint32_t ScreenHold::EarliestMaking(const Surface& s) const {
    const OutputMakings* m = MakingsOf(s.output);
    return m ? m->last + m->gap : 0;
}

std::vector<std::uint32_t> ScreenHold::Due(std::uint32_t now) const {
    std::vector<std::uint32_t> due;
    const Surface* holder = nullptr;
    for (const Surface& s : surfaces_) {
        if (!Lost(s, now) || !Reached(now, EarliestMaking(s))) continue;
        if (lastHolder_ && s.id == *lastHolder_) {
            holder = &s;
        } else {
            due.push_back(s.id);
        }
    }
    // Made last, it is mapped last: the compositor gives it the keyboard.
    if (holder) due.push_back(holder->id);
    return due;
}

std::optional<std::uint32_t> ScreenHold::NextAt(std::uint32_t now) const {
    std::optional<std::uint32_t> at;
    auto consider = [&](std::uint32_t t) {
        if (!at || Before(t, *at)) at = t;
    };
    // The grace may end before a gap does: with the keyboard away since 1000 and a surface made at
    // 1000 with a gap of 250, this gives 1150 first, and from then on the loop gives 1250.
    if (keyboardAwaySince_ && !Reached(now, *keyboardAwaySince_ + kKeyboardGraceMs))
        consider(*keyboardAwaySince_ + kKeyboardGraceMs);
    for (const Surface& s : surfaces_) {
        if (Lost(s, now) && !Reached(now, EarliestMaking(s))) consider(EarliestMaking(s));
    }
    return at;
}

}  // namespace win16::backend::wayland
