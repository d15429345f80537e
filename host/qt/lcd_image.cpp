#include "host/qt/lcd_image.h"

#include <array>
#include <bit>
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

// The bit of one display row in eight column bytes, gathered into a byte, the
// first column's bit highest. The bytes are loaded as one word, the first in
// its lowest byte, the row's bit picked from each, and one multiplication
// moves the eight bits, without overlapping or carrying, next to each other
// in the top byte.
static_assert(std::endian::native == std::endian::little);

unsigned RowBits(const uint8_t *columns, unsigned shift)
{
    uint64_t word;
    std::memcpy(&word, columns, sizeof word);
    const uint64_t bits = (word >> shift) & 0x0101010101010101u;
    return static_cast<unsigned>((bits * 0x8040201008040201u) >> 56);
}

// Sixteen picture pixels of a row from eight display pixels.
void CopyRuns(QRgb *pixels, unsigned rowBits)
{
    std::memcpy(pixels, Runs[rowBits >> 4].data(), sizeof(Run));
    std::memcpy(pixels + 8, Runs[rowBits & 0xFu].data(), sizeof(Run));
}

// One block of the picture: the eight display columns of one page that start
// at the column byte `at`, sixteen picture rows of sixteen pixels.
void DrawBlock(uchar *picture, qsizetype stride, const uint8_t *frame, int at)
{
    const int x = at % LcdWidth;
    const int page = at / LcdWidth;
    for (unsigned shift = 0; shift < 8; ++shift) {  // bit 0 the top row of a page
        const unsigned rowBits = RowBits(frame + at, shift);
        const int y = page * 8 + static_cast<int>(shift);
        CopyRuns(reinterpret_cast<QRgb *>(picture + 2 * y * stride) + 2 * x, rowBits);
        CopyRuns(reinterpret_cast<QRgb *>(picture + (2 * y + 1) * stride) + 2 * x, rowBits);
    }
}

uint64_t BlockBytes(const uint8_t *bytes)
{
    uint64_t block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

}  // namespace

QImage BlankLcdImage()
{
    QImage image(LcdImageWidth, LcdImageHeight, QImage::Format_RGB32);
    image.fill(Clear);
    return image;
}

QRect PresentLcdFrame(QImage &image, LcdFrame &shown, std::span<const uint8_t, FrameBufferSize> frame)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    Q_ASSERT(image.width() == LcdImageWidth && image.height() == LcdImageHeight);
    // Most passes present the frame the image already shows.
    if (std::memcmp(frame.data(), shown.data(), FrameBufferSize) == 0) {
        return {};
    }
    uchar *picture = nullptr;  // asked for only when a block changed, as it copies shared data
    QRect changed;
    constexpr int BlockWidth = sizeof(uint64_t);
    for (int at = 0; at < FrameBufferSize; at += BlockWidth) {
        const uint64_t block = BlockBytes(frame.data() + at);
        if (block == BlockBytes(shown.data() + at)) {
            continue;
        }
        if (picture == nullptr) {
            picture = image.bits();
        }
        DrawBlock(picture, image.bytesPerLine(), frame.data(), at);
        std::memcpy(shown.data() + at, &block, sizeof block);
        changed |= QRect(2 * (at % LcdWidth), 16 * (at / LcdWidth), 2 * BlockWidth, 16);
    }
    return changed;
}
