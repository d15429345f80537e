#include "host/qt/lcd_image.h"

#include <array>
#include <cstring>

#include "host/lcd_colours.h"

namespace {

constexpr QRgb Opaque(RgbColour colour) { return qRgb(colour.red, colour.green, colour.blue); }

constexpr QRgb Clear = Opaque(LcdClearColour);

// Four display pixels side by side are eight picture pixels of a row. Each
// of the sixteen ways they can be set is drawn here once, so that a frame is
// presented by copying whole runs rather than setting pixels: the leftmost
// display pixel is the index's highest bit.
using Run = std::array<QRgb, 8>;

constexpr std::array<Run, 16> MakeRuns()
{
    std::array<Run, 16> runs{};
    for (unsigned index = 0; index < runs.size(); ++index) {
        for (unsigned pixel = 0; pixel < 4; ++pixel) {
            const bool set = (index & (8u >> pixel)) != 0;
            runs[index][2 * pixel] = runs[index][2 * pixel + 1] = Opaque(set ? LcdDarkColour : LcdClearColour);
        }
    }
    return runs;
}

alignas(32) constexpr std::array<Run, 16> Runs = MakeRuns();

// The bit of one display row in four column bytes, as a run index. The bytes
// are laid side by side in a word, the row's bit picked from each, and one
// multiplication moves the four bits, without overlapping, next to each
// other at bits 24 to 27, the first byte's highest.
unsigned RunIndex(const uint8_t *columns, unsigned shift)
{
    const uint32_t word = columns[0] | columns[1] << 8 | columns[2] << 16 | static_cast<uint32_t>(columns[3]) << 24;
    const uint32_t bits = (word >> shift) & 0x01010101u;
    return ((bits * 0x08040201u) >> 24) & 0xFu;
}

}  // namespace

QImage BlankLcdImage()
{
    QImage image(LcdImageWidth, LcdImageHeight, QImage::Format_RGB32);
    image.fill(Clear);
    return image;
}

void DrawLcdFrame(QImage &image, std::span<const uint8_t, FrameBufferSize> frame)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    Q_ASSERT(image.width() == LcdImageWidth && image.height() == LcdImageHeight);
    for (int y = 0; y < LcdHeight; ++y) {
        const uint8_t *page = frame.data() + (y / 8) * LcdWidth;
        const auto shift = static_cast<unsigned>(y % 8);  // bit 0 the top row of a page
        auto *top = reinterpret_cast<QRgb *>(image.scanLine(2 * y));
        auto *bottom = reinterpret_cast<QRgb *>(image.scanLine(2 * y + 1));
        for (int x = 0; x < LcdWidth; x += 4) {
            const Run &run = Runs[RunIndex(page + x, shift)];
            std::memcpy(top + 2 * x, run.data(), sizeof run);
            std::memcpy(bottom + 2 * x, run.data(), sizeof run);
        }
    }
}
