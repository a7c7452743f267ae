// The pursuit model: where the pursuer and the target are, the catch test, each step's heading and frame,
// and the random re-targeting. Pure logic with no platform include.
#pragma once

#include <cstdint>

// A client point of the saver window in pixels; the window converts it to and from the platform's POINT.
struct PursuitPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;

    friend constexpr bool operator==(PursuitPoint, PursuitPoint) = default;
};

// The state of a running saver, with the random generator's: all zero as a value-initialised state (the
// program's one is static, held by the pursuit window). The window reads every field and writes none: it
// changes them only through the operations below.
struct PursuitState {
    PursuitPoint pursuer;  // centre of the pursuer's sprite
    PursuitPoint target;  // top-left corner of the target and caught icons
    std::int16_t frameIndex = 0;  // sprite last drawn for the pursuer, as bitmap id - 1001 (0 to 15)
    std::uint8_t frameToggle = 0;  // which bitmap of a heading's pair the next move shows; never reset
    std::int16_t caught = 0;  // 1 from a catching step until the next step that moves; never reset
    std::uint16_t stepDistance = 0;  // pixels moved per step along the heading's main axis
    std::uint32_t randomState = 0;  // the generator's; changed only by SeedRandom and NextRandom
};

enum class StepKind : std::uint8_t { Caught, Moved };

// What StepPursuer decided. For a caught result, point and frameIndex carry nothing.
struct StepResult {
    StepKind kind = StepKind::Caught;
    PursuitPoint point;  // the pursuer's new centre
    std::int16_t frameIndex = 0;  // the sprite to draw there, as bitmap id - 1001
};

inline constexpr int kCatchDistance = 17;  // on each axis, inclusive
inline constexpr PursuitPoint kPursuerStart{17, 17};

// Called once by the window's creation handler: target at the cursor, pursuer at kPursuerStart, frame index
// 0, the configured step. The frame toggle and the caught flag keep their values.
void InitialisePursuit(PursuitState& state, PursuitPoint cursor, std::uint16_t stepDistance);

// Where the target lies as seen from the pursuer: 1 up-right, 4 down-right, 2 up-left, and 3 for down-left
// and for every case with a shared row or column.
int QuadrantOf(PursuitPoint target, PursuitPoint pursuer);

// One timer tick: the catch test, or the next move towards the target. Changes only the caught flag and the
// frame toggle; the caller applies a move with CommitMove once it has drawn the new sprite.
StepResult StepPursuer(PursuitState& state);

// Pursuer and frame index take a moved result's point and frame; a caught result changes nothing.
void CommitMove(PursuitState& state, const StepResult& result);

// A new random target inside a client area of the given size (both positive); x takes the first draw. Called
// on the tick after a catch, before StepPursuer. Does not change the caught flag.
void Retarget(PursuitState& state, int clientWidth, int clientHeight);

// Seeds the generator; the window passes its tick count plus 13, in 16 bits, once after InitialisePursuit.
void SeedRandom(PursuitState& state, std::uint16_t seed);

// The next draw of the linear congruential generator, 0 to 32767.
int NextRandom(PursuitState& state);
