#include <gtest/gtest.h>

#include <cstdint>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "host/powercycle.h"
#include "tests/support/recording_panel.h"

namespace {

// The splash as its frames must look: the maker's name slides in from the
// right edge until frame 54, then the model name, whose centre starts off the
// left edge at -22, moves 2 a frame from frame 12 until it is centred on the
// display from frame 55; the web address and the version stand still.
FrameImage ExpectedFrame(int k)
{
    const int makerX = k <= 54 ? 127 - 2 * k : 19;
    const int modelCentre = k <= 12 ? -22 : k <= 55 ? -22 + 2 * (k - 12) : 64;
    ClearFrame();
    DrawText(static_cast<uint8_t>(makerX), 5, "QUORVELTANIS", 1, 0);
    DrawTextCentered(static_cast<uint8_t>(modelCentre), 28, "QVX-7T", 1, 0);
    DrawSmallTextCentered(64, 56, "www.quorveltanis.com", 100);
    DrawSmallText(95, 40, "2.00", 100);
    return CurrentFrame();
}

TEST(SplashTest, NamesSlideInAndSettle)
{
    ResetInstrument();
    PowerOnSequence();

    ASSERT_EQ(Panel.frames.size(), 80u);
    for (int k = 0; k < 80; ++k) {
        EXPECT_EQ(Panel.frames[k], ExpectedFrame(k)) << "frame " << k;
    }
}

}  // namespace
