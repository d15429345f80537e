/*
 * Decodes an animated GIF held in a string into LCD frames. Read feeds giflib from a Source that
 * walks the string, and DGifSlurp loads every image at once. DecodeLcdGif then paints each image's
 * rectangle onto one canvas of palette indices, so each image lies over the ones before it. After
 * each image it checks the whole canvas against the LCD colours and the scale, then packs it into
 * a DecodedGifFrame. The first failed check stops decoding and sets the error, but frames already
 * decoded stay in the result.
 */
#pragma once

// An animated GIF of the LCD read back with giflib: every frame as the viewer
// shows it (each image drawn over the ones before), with its delay, turned back
// into display pixels. For the tests of qvx7-run's and the window's GIFs.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/lcd_colours.h"
#include "host/lcd_picture.h"

// picture uses the frame buffer layout: byte (y / 8) * LcdWidth + x, bit y % 8, with a set bit
// meaning dark.
struct DecodedGifFrame {
    LcdFrame picture{};
    int hundredths = 0;
};

struct DecodedGif {
    std::string error;  // empty when the file was read whole
    // Picture width divided by LcdWidth; it stays 0 if the file fails to open or to load.
    int scale = 0;
    // Set from the last NETSCAPE2.0 application block found; true only when its loop sub-block is
    // the bytes 1, 0, 0, a loop count of zero.
    bool loopsForEver = false;
    std::vector<DecodedGifFrame> frames;

    int TotalHundredths() const
    {
        int total = 0;
        for (const DecodedGifFrame &frame : frames) {
            total += frame.hundredths;
        }
        return total;
    }
};

namespace gif_frames_detail {

// bytes is a reference, so the string must outlive the decoding; at is the offset of the next
// unread byte.
struct Source {
    const std::string &bytes;
    size_t at = 0;
};

// giflib's input callback. It copies at most length bytes and fewer near the end, returns how many
// it copied, and returns 0 once the string is used up.
inline int Read(GifFileType *gif, GifByteType *into, int length)
{
    auto *source = static_cast<Source *>(gif->UserData);
    const size_t count = std::min(static_cast<size_t>(length), source->bytes.size() - source->at);
    std::memcpy(into, source->bytes.data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

inline bool IsColour(const GifColorType &colour, RgbColour expected)
{
    return colour.Red == expected.red && colour.Green == expected.green && colour.Blue == expected.blue;
}

}  // namespace gif_frames_detail

// Every scale x scale block of the picture must be one of the two LCD colours
// throughout, or the frame is reported as an error.
inline DecodedGif DecodeLcdGif(const std::string &bytes)
{
    using namespace gif_frames_detail;
    DecodedGif decoded;
    Source source{bytes};
    int error = 0;
    GifFileType *gif = DGifOpen(&source, Read, &error);
    if (gif == nullptr) {
        decoded.error = GifErrorString(error);
        return decoded;
    }
    // Closes the giflib handle before returning, so every failure after a successful open releases
    // it, and it returns a copy of decoded with its error set.
    const auto fail = [&](const std::string &why) {
        decoded.error = why;
        DGifCloseFile(gif, &error);
        return decoded;
    };
    if (DGifSlurp(gif) != GIF_OK) {
        return fail(GifErrorString(gif->Error));
    }
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    // Integer division, so the next test rejects partial scales: with a 128-wide LCD, a 384-wide
    // picture gives scale 3 and then needs a height of exactly 3 * LcdHeight.
    decoded.scale = width / LcdWidth;
    if (decoded.scale < 1 || width != LcdWidth * decoded.scale || height != LcdHeight * decoded.scale) {
        return fail("the picture is not the LCD at a whole scale");
    }
    const ColorMapObject *palette = gif->SColorMap;
    if (palette == nullptr) {
        return fail("no palette");
    }
    // Palette indices rather than colours. The canvas starts at the background index and persists
    // across images, which gives each frame the picture the viewer shows.
    std::vector<int> canvas(static_cast<size_t>(width * height), gif->SBackGroundColor);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock &block = image.ExtensionBlocks[e];
            // The NETSCAPE2.0 identifier block is only recognised when a further block follows it,
            // and that next block is read as the loop data.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < image.ExtensionBlockCount) {
                const ExtensionBlock &loop = image.ExtensionBlocks[e + 1];
                decoded.loopsForEver = loop.ByteCount == 3 && loop.Bytes[0] == 1 && loop.Bytes[1] == 0 && loop.Bytes[2] == 0;
            }
        }
        GraphicsControlBlock control{};
        // Every image must carry a graphics control block, because its DelayTime becomes the
        // frame's hundredths.
        if (DGifSavedExtensionToGCB(gif, i, &control) != GIF_OK) {
            return fail("frame " + std::to_string(i) + " has no delay");
        }
        const GifImageDesc &area = image.ImageDesc;
        if (area.Left < 0 || area.Top < 0 || area.Left + area.Width > width || area.Top + area.Height > height) {
            return fail("frame " + std::to_string(i) + " lies outside the picture");
        }
        for (int y = 0; y < area.Height; ++y) {
            for (int x = 0; x < area.Width; ++x) {
                canvas[static_cast<size_t>((area.Top + y) * width + area.Left + x)] =
                    image.RasterBits[static_cast<size_t>(y * area.Width + x)];
            }
        }
        DecodedGifFrame frame;
        frame.hundredths = control.DelayTime;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int index = canvas[static_cast<size_t>(y * width + x)];
                if (index >= palette->ColorCount) {
                    return fail("a pixel outside the palette");
                }
                const GifColorType &colour = palette->Colors[index];
                const bool dark = IsColour(colour, LcdDarkColour);
                if (!dark && !IsColour(colour, LcdClearColour)) {
                    return fail("a pixel in neither LCD colour");
                }
                // Index of the top-left picture pixel of this display pixel's block, which every
                // pixel in the block must match. For example, at scale 2, pixel (5, 3) is compared
                // with (4, 2).
                const int cornerIndex = canvas[static_cast<size_t>((y - y % decoded.scale) * width + x - x % decoded.scale)];
                if (cornerIndex != index) {
                    return fail("a display pixel of two colours");
                }
                // Only the block's corner writes the bit, once per display pixel. For example, ly
                // = 10 sets bit 2 of the byte in page 1 at column lx.
                if (dark && x % decoded.scale == 0 && y % decoded.scale == 0) {
                    const int lx = x / decoded.scale;
                    const int ly = y / decoded.scale;
                    frame.picture[static_cast<size_t>((ly / 8) * LcdWidth + lx)] |= static_cast<uint8_t>(1u << (ly % 8));
                }
            }
        }
        // Reached only when the whole canvas passed every check for this image.
        decoded.frames.push_back(frame);
    }
    DGifCloseFile(gif, &error);
    return decoded;
}
