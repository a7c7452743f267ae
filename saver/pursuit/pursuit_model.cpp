// The pursuit model: catch test, heading and frame choice, the step's arithmetic and the random generator.
#include "saver/pursuit/pursuit_model.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "saver/res/resource.h"

// The offsets are computed in x87 extended precision and the saver's moves depend on how each product
// rounds there (29/19 times 19 lies just below 29); another long double format would move the pursuer
// differently.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the pursuit model needs long double with a 64-bit significand (x87 extended precision)");

namespace {

// 180 divided by 3.14159256 in double arithmetic, not 180/pi: the band edges follow this factor.
constexpr double kDegreesFactor = 57.29578121995553;

constexpr int kHorizontalBandMax = 20;  // angle 0 to 20 degrees
constexpr int kDiagonalBandMax = 70;  // angle 21 to 70; 71 and more is vertical

constexpr std::uint32_t kRandomMultiplier = 214013;
constexpr std::uint32_t kRandomIncrement = 2531011;

// In the order of their sprites: heading h shows bitmaps 1001 + 2h and 1002 + 2h.
enum class Heading : std::uint8_t { Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

int FirstSpriteOf(Heading heading) { return IDB_SPRITE_FIRST + 2 * static_cast<int>(heading); }

// Coordinates wrap modulo 2^16 like the 16-bit integers they were.
std::int16_t Wrap16(std::int64_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

// Truncation toward zero, then the low 16 bits as a signed value. A quotient of two 16-bit differences
// times a 16-bit step, plus a 16-bit y, stays below 2^32 in size, so the 64-bit conversion, which itself
// truncates toward zero, is always defined.
std::int16_t Truncate16(long double value) { return Wrap16(static_cast<std::int64_t>(value)); }

// |T((numerator / denominator) x step)|: the offset across the main axis of a move.
int CrossOffset(int numerator, int denominator, unsigned step) {
    const long double quotient = static_cast<long double>(numerator) / static_cast<long double>(denominator);
    const long double product = quotient * static_cast<long double>(step);
    return std::abs(static_cast<int>(Truncate16(product)));
}

Heading ChooseHeading(int angle, int dx, int dy, int quadrant) {
    if (angle <= kHorizontalBandMax) {
        return dx < 0 ? Heading::Right : Heading::Left;
    }
    if (angle <= kDiagonalBandMax) {
        switch (quadrant) {
        case 1:
            return Heading::UpRight;
        case 2:
            return Heading::UpLeft;
        case 3:
            return Heading::DownLeft;
        default:
            return Heading::DownRight;
        }
    }
    return dy < 0 ? Heading::Down : Heading::Up;
}

PursuitPoint NextPoint(Heading heading, PursuitPoint pursuer, int dx, int dy, int quadrant, unsigned step) {
    const int px = pursuer.x;
    const int py = pursuer.y;
    const int s = static_cast<int>(step);
    switch (heading) {
    case Heading::Up: {
        const int n = CrossOffset(dx, dy, step);
        return {Wrap16(quadrant == 1 ? px + n : px - n), Wrap16(py - s)};
    }
    case Heading::Down: {
        const int n = CrossOffset(dx, dy, step);
        return {Wrap16(quadrant == 4 ? px + n : px - n), Wrap16(py + s)};
    }
    case Heading::Left: {
        // The whole new y is truncated, not the offset: moving up it subtracts f rounded up.
        const long double quotient = static_cast<long double>(std::abs(dy)) / static_cast<long double>(dx);
        const long double f = quotient * static_cast<long double>(step);
        const long double y = quadrant == 2 ? static_cast<long double>(py) - f : static_cast<long double>(py) + f;
        return {Wrap16(px - s), Truncate16(y)};
    }
    case Heading::Right: {
        const int m = CrossOffset(dy, dx, step);
        return {Wrap16(px + s), Wrap16(quadrant == 1 ? py - m : py + m)};
    }
    case Heading::UpLeft:
        return {Wrap16(px - s), Wrap16(py - CrossOffset(dy, dx, step))};
    case Heading::UpRight:
        return {Wrap16(px + s), Wrap16(py - CrossOffset(dy, dx, step))};
    case Heading::DownLeft:
        return {Wrap16(px - s), Wrap16(py + CrossOffset(dy, dx, step))};
    case Heading::DownRight:
        break;
    }
    return {Wrap16(px + s), Wrap16(py + CrossOffset(dy, dx, step))};
}

}  // namespace

void InitialisePursuit(PursuitState& state, PursuitPoint cursor, std::uint16_t stepDistance) {
    state.target = cursor;
    state.pursuer = kPursuerStart;
    state.frameIndex = 0;
    state.stepDistance = stepDistance;
}

int QuadrantOf(PursuitPoint target, PursuitPoint pursuer) {
    if (pursuer.x < target.x && pursuer.y > target.y) {
        return 1;
    }
    if (pursuer.x < target.x && pursuer.y < target.y) {
        return 4;
    }
    if (pursuer.x > target.x && pursuer.y > target.y) {
        return 2;
    }
    return 3;
}

StepResult StepPursuer(PursuitState& state) {
    const int quadrant = QuadrantOf(state.target, state.pursuer);
    const int dx = Wrap16(state.pursuer.x - state.target.x);
    const int dy = Wrap16(state.pursuer.y - state.target.y);

    if (std::abs(dx) <= kCatchDistance && std::abs(dy) <= kCatchDistance) {
        state.caught = 1;
        return {};
    }
    state.caught = 0;

    // Both differences are not zero at once here, so atan2 always has a direction to measure.
    const double degrees =
        std::atan2(static_cast<double>(std::abs(dy)), static_cast<double>(std::abs(dx))) * kDegreesFactor;
    const int angle = static_cast<int>(degrees);
    const Heading heading = ChooseHeading(angle, dx, dy, quadrant);

    StepResult result;
    result.kind = StepKind::Moved;
    result.point = NextPoint(heading, state.pursuer, dx, dy, quadrant, state.stepDistance);
    state.frameToggle ^= 1;
    result.frameIndex = static_cast<std::int16_t>(FirstSpriteOf(heading) + state.frameToggle - IDB_SPRITE_FIRST);
    return result;
}

void CommitMove(PursuitState& state, const StepResult& result) {
    if (result.kind != StepKind::Moved) {
        return;
    }
    state.pursuer = result.point;
    state.frameIndex = result.frameIndex;
}

void Retarget(PursuitState& state, int clientWidth, int clientHeight) {
    const int x = NextRandom(state) % clientWidth;
    const int y = NextRandom(state) % clientHeight;
    state.target = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

void SeedRandom(PursuitState& state, std::uint16_t seed) { state.randomState = seed; }

int NextRandom(PursuitState& state) {
    state.randomState = state.randomState * kRandomMultiplier + kRandomIncrement;
    return static_cast<int>((state.randomState >> 16) & 0x7FFF);
}
