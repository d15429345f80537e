// The window's present step, a whole frame drawn into the LCD image, beside
// the same picture set pixel by pixel: the present step must be at least 50
// times faster than the pixel-by-pixel drawing. The present step draws only
// what changed, so it is measured on frames that change everywhere: a busy
// frame and its negative, in turn.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "host/qt/lcd_image.h"
#include "tests/support/lcd_reference.h"

namespace {

// A busy frame: half its pixels set, in no pattern.
std::array<uint8_t, FrameBufferSize> BusyFrame()
{
    std::array<uint8_t, FrameBufferSize> frame{};
    std::mt19937 random(1);
    for (uint8_t &byte : frame) {
        byte = static_cast<uint8_t>(random());
    }
    return frame;
}

void BM_PresentFrame(benchmark::State &state)
{
    const auto frame = BusyFrame();
    auto negative = frame;
    for (uint8_t &byte : negative) {
        byte = static_cast<uint8_t>(~byte);
    }
    QImage image = BlankLcdImage();
    LcdFrame shown{};
    bool even = true;
    for (auto _ : state) {
        PresentLcdFrame(image, shown, even ? frame : negative);
        even = !even;
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PresentFrame);

void BM_PresentFramePixelByPixel(benchmark::State &state)
{
    const auto frame = BusyFrame();
    QImage image = BlankLcdImage();
    for (auto _ : state) {
        DrawLcdFramePixelByPixel(image, frame);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PresentFramePixelByPixel);

}  // namespace
