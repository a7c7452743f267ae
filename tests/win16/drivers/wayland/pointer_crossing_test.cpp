// Which enterings of the pointer into our surfaces are movements of the mouse.
#include "win16/drivers/wayland/pointer_crossing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win16::backend::wayland::PointerCrossing;

// Replays the pointer's steps on a PointerCrossing and checks Enter's answer: true where the mouse
// moved, false where only our surfaces did or no earlier point is known. The order matters, as
// each Enter and Motion sets the point that the next Enter is measured against. moved is checked
// on each Enter, so an opening step that omits it expects false.
struct Step {
    enum Kind { Enter, Motion, Leave } kind;
    double x = 0, y = 0;  // surface point
    int sx = 0, sy = 0;  // screen point
    bool moved = false;  // Enter's answer
};

TEST(WaylandPointerCrossing, AnEnteringMovesOnlyWhereTheMouseDid) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // After a leave, entering at surface point 500, 300 again means the mouse stood still, though
    // the screen point went from 500 to 1524. Without a leave the same change is a movement. A
    // motion to 510 replaces the remembered point, so entering at 500 afterwards is a movement
    // too.
    const Case cases[] = {
        {"the first entering says where it is", {{Step::Enter, 10, 20, 10, 20, false}}},
        {"entering again where it left",
         {{Step::Enter, 10, 20, 10, 20}, {Step::Leave}, {Step::Enter, 10, 20, 10, 20, false}}},
        {"entering again elsewhere",
         {{Step::Enter, 10, 20, 10, 20}, {Step::Leave}, {Step::Enter, 30, 20, 30, 20, true}}},
        // cage: the second output's window mapped over the first's at the origin, the pointer still.
        {"another surface of ours at the same surface point, another screen point",
         {{Step::Enter, 500, 300, 500, 300}, {Step::Leave}, {Step::Enter, 500, 300, 1524, 300, false}}},
        {"a motion after the restacking is a movement from the new screen point",
         {{Step::Enter, 500, 300, 500, 300},
          {Step::Leave},
          {Step::Enter, 500, 300, 1524, 300, false},
          {Step::Leave},
          {Step::Enter, 501, 300, 1525, 300, true}}},
        // sway: from the first output's right edge onto the second's left one.
        {"across from one output to the next",
         {{Step::Enter, 1000, 300, 1000, 300},
          {Step::Motion, 1023, 300, 1023, 300},
          {Step::Leave},
          {Step::Enter, 0, 300, 1024, 300, true}}},
        {"entering without leaving first, at the same surface point, elsewhere on the screen",
         {{Step::Enter, 500, 300, 500, 300}, {Step::Enter, 500, 300, 1524, 300, true}}},
        {"the same surface point as before a motion there",
         {{Step::Enter, 500, 300, 500, 300},
          {Step::Motion, 510, 300, 510, 300},
          {Step::Leave},
          {Step::Enter, 500, 300, 1524, 300, true}}},
    };
    for (const Case& c : cases) {
        // A new object for each case, since a point remembered from the last one could turn the
        // first entering into a movement.
        PointerCrossing crossing;
        int i = 0;
        for (const Step& s : c.steps) {
            ++i;
            if (s.kind == Step::Enter) {
                EXPECT_EQ(crossing.Enter(s.x, s.y, s.sx, s.sy), s.moved) << c.what << ", step " << i;
            } else if (s.kind == Step::Motion) {
                crossing.Motion(s.x, s.y, s.sx, s.sy);
            } else {
                crossing.Leave();
            }
        }
    }
}

}  // namespace
