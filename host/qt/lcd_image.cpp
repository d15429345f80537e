#include "host/qt/lcd_image.h"

#include <algorithm>

#include "host/lcd_colours.h"

namespace {

constexpr QRgb Opaque(RgbColour colour) { return qRgb(colour.red, colour.green, colour.blue); }

constexpr QRgb Dark = Opaque(LcdDarkColour);
constexpr QRgb Clear = Opaque(LcdClearColour);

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
        const auto mask = static_cast<uint8_t>(1u << (y % 8));  // bit 0 the top row of a page
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(2 * y));
        for (int x = 0; x < LcdWidth; ++x) {
            const QRgb colour = (page[x] & mask) != 0 ? Dark : Clear;
            row[2 * x] = colour;
            row[2 * x + 1] = colour;
        }
        // The second row of each block is the first one again.
        auto *twin = reinterpret_cast<QRgb *>(image.scanLine(2 * y + 1));
        std::copy_n(row, 2 * LcdWidth, twin);
    }
}
