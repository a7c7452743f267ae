// The animated PNG of the README's animation: what is written reads back frame for frame, libpng (which knows
// nothing of animation) reads its first frame, frames that change nothing lengthen the one before, and what
// cannot be written is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_environment.h"
#include "tests/support/win16/gdi/png_reader.h"
#include "tools/docs/apng_reader.h"
#include "tools/docs/apng_writer.h"

namespace docs_pictures {
namespace {

class Apng : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::MakeTemporaryDirectory("larko-apng-");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path() const { return dir_ + "/a.png"; }

    // A 5 x 4 canvas: black, with one pixel of `colour` at (x, y) (none for x < 0).
    static AnimationFrame Frame(int x, int y, std::uint32_t colour, unsigned delayMs) {
        AnimationFrame frame{std::vector<std::uint32_t>(20, 0), delayMs};
        if (x >= 0) frame.pixels[static_cast<std::size_t>(y) * 5 + x] = colour;
        return frame;
    }

    std::string dir_;
};

TEST_F(Apng, FramesReadBackAsWrittenAndUnchangedOnesLengthenTheOneBefore) {
    // The dot moves from corner to corner (the changed rectangle is then the whole canvas), stays, goes away.
    const Animation written{5,
                            4,
                            {Frame(0, 0, 0xFFFFFF, 90), Frame(4, 3, 0x808000, 90), Frame(4, 3, 0x808000, 40),
                             Frame(-1, 0, 0, 90), Frame(2, 1, 0xFFFFFF, 90)}};
    std::string error;
    ASSERT_TRUE(WriteApng(Path(), written, error)) << error;
    const std::optional<Animation> read = ReadApng(Path(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 5);
    EXPECT_EQ(read->height, 4);
    const std::vector<AnimationFrame> expected = {written.frames[0], Frame(4, 3, 0x808000, 130), written.frames[3],
                                                  written.frames[4]};
    EXPECT_EQ(read->frames, expected);

    const std::optional<test_support::Picture> first = test_support::ReadPng(Path());
    ASSERT_TRUE(first) << "libpng cannot read the file";
    EXPECT_EQ(first->pixels, written.frames[0].pixels) << "a viewer without animation shows the first frame";
}

TEST_F(Apng, WhatCannotBeWrittenIsRefused) {
    AnimationFrame colourful{std::vector<std::uint32_t>(300), 90};
    for (std::size_t i = 0; i < colourful.pixels.size(); ++i) colourful.pixels[i] = static_cast<std::uint32_t>(i);
    const struct {
        Animation animation;
        const char* error;
    } cases[] = {
        {{5, 4, {}}, "an animation needs a frame"},
        {{5, 4, {Frame(0, 0, 1, 90), {std::vector<std::uint32_t>(19), 90}}}, "a frame is not of the animation's size"},
        {{20, 15, {colourful}}, "300 colours, more than 256"},
        {{5, 4, {Frame(0, 0, 1, 65000), Frame(0, 0, 1, 600)}}, "a frame shows for longer than 65535 ms"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteApng(Path(), c.animation, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(Apng, ADamagedFileIsNotRead) {
    std::string error;
    ASSERT_TRUE(WriteApng(Path(), {5, 4, {Frame(0, 0, 0xFFFFFF, 90), Frame(1, 0, 0xFFFFFF, 90)}}, error)) << error;
    std::string bytes;
    {
        std::ifstream in(Path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[bytes.size() - 20] ^= 0x01;  // inside the last frame's data
    std::ofstream(Path(), std::ios::binary) << bytes;
    EXPECT_FALSE(ReadApng(Path(), error));
    EXPECT_EQ(error, "has a damaged chunk");
}

}  // namespace
}  // namespace docs_pictures
