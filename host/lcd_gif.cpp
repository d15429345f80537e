/*
 * Records the LCD as an animated GIF that loops for ever, built in memory through giflib. Each
 * call to Show passes a frame and its virtual instant; a frame that differs from the pending one
 * ends it, and EndPending turns the time it was shown into whole hundredths. A picture is held
 * rather than written until a different one follows, so its delay can still grow; Encode splits
 * delays too long for GIF, and PutImage writes only the rectangle changed since the last encoded
 * picture. The first giflib failure is kept in error_, and Finish reports it after closing the
 * file.
 */
#include "host/lcd_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "host/lcd_colours.h"

namespace {

// Palette entries.
constexpr GifPixelType Clear = 0;
constexpr GifPixelType Dark = 1;

// A GIF stores each image's delay in 16 bits, so 65,535 hundredths is the longest one image can
// carry.
constexpr uint64_t LongestDelay = UINT16_MAX;  // hundredths of a second

// giflib's output callback: appends each chunk to the string passed to EGifOpen and reports every
// byte as written.
int Append(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<std::string *>(gif->UserData)->append(reinterpret_cast<const char *>(data), static_cast<size_t>(length));
    return length;
}

// The display rectangle in which two pictures differ; a single pixel when
// they are the same, since every GIF image holds at least one.
struct Rectangle {
    int left = LcdWidth;
    int top = LcdHeight;
    int right = 0;  // past the last column
    int bottom = 0;
};

// Works on the page layout: the XOR of one byte gives the rows that differ in one column of eight.
// Example: a byte on page 2 differing in bits 1 and 4 gives rows 17 to 20.
Rectangle Changed(const LcdFrame &before, const LcdFrame &after)
{
    Rectangle changed;
    for (int page = 0; page < LcdPages; ++page) {
        for (int x = 0; x < LcdWidth; ++x) {
            const size_t cell = static_cast<size_t>(page * LcdWidth + x);
            const unsigned differs = before[cell] ^ after[cell];
            if (differs == 0) {
                continue;
            }
            const int first = page * 8 + std::countr_zero(differs);
            // The cast makes countl_zero count within eight bits rather than the width of
            // unsigned.
            const int last = page * 8 + 7 - std::countl_zero(static_cast<uint8_t>(differs));
            changed.left = std::min(changed.left, x);
            changed.right = std::max(changed.right, x + 1);
            changed.top = std::min(changed.top, first);
            changed.bottom = std::max(changed.bottom, last + 1);
        }
    }
    // right stays 0 only when no byte differed; the 1 x 1 rectangle at the corner then rewrites a
    // pixel unchanged.
    if (changed.right == 0) {
        return {0, 0, 1, 1};
    }
    return changed;
}

}  // namespace

// The scale is clamped to 1..MaximumScale. If EGifOpen fails, error_ holds its code, PutImage
// writes nothing and Finish reports it.
LcdGif::LcdGif(int scale, LcdFrameView frame, uint64_t start)
    : scale_(std::clamp(scale, 1, MaximumScale)), start_(start), pendingSince_(start)
{
    std::copy(frame.begin(), frame.end(), pending_.begin());
    gif_ = EGifOpen(&bytes_, Append, &error_);
    if (gif_ == nullptr) {
        return;
    }
    // Version 89a, needed for the graphics-control and application extensions written here.
    EGifSetGifVersion(gif_, true);
    const GifColorType colours[] = {
        {LcdClearColour.red, LcdClearColour.green, LcdClearColour.blue},
        {LcdDarkColour.red, LcdDarkColour.green, LcdDarkColour.blue},
    };
    ColorMapObject *palette = GifMakeMapObject(2, colours);
    if (palette == nullptr) {
        error_ = E_GIF_ERR_NOT_ENOUGH_MEM;
        return;
    }
    Check(EGifPutScreenDesc(gif_, LcdWidth * scale_, LcdHeight * scale_, 1, Clear, palette));
    GifFreeMapObject(palette);
    // Loop for ever: the Netscape extension, a loop count of 0.
    const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    Check(EGifPutExtensionBlock(gif_, sizeof application, application));
    Check(EGifPutExtensionBlock(gif_, sizeof loop, loop));
    Check(EGifPutExtensionTrailer(gif_));
}

LcdGif::~LcdGif()
{
    if (gif_ != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
    }
}

void LcdGif::Show(LcdFrameView frame, uint64_t instant)
{
    // An unchanged frame changes nothing: the pending picture keeps its start instant.
    if (std::equal(frame.begin(), frame.end(), pending_.begin())) {
        return;
    }
    EndPending(instant);
    std::copy(frame.begin(), frame.end(), pending_.begin());
    pendingSince_ = instant;
}

std::optional<std::string> LcdGif::Finish(uint64_t end, std::string &error)
{
    EndPending(end);
    // Nothing held or encoded means the whole recording lasted under a hundredth; its one picture
    // is still written, with zero delay.
    if (!held_ && !encoded_) {
        // Shorter than a hundredth: still a picture.
        held_ = Frame{pending_, 0};
    }
    if (held_) {
        Encode(*held_);
        held_.reset();
    }
    if (gif_ != nullptr) {
        int closing = 0;
        // A failure at closing counts only when no earlier error was recorded, so the first cause
        // is the one reported.
        if (EGifCloseFile(gif_, &closing) != GIF_OK && error_ == 0) {
            error_ = closing != 0 ? closing : E_GIF_ERR_WRITE_FAILED;
        }
        gif_ = nullptr;
    }
    if (error_ != 0) {
        error = GifErrorString(error_);
        return std::nullopt;
    }
    return std::move(bytes_);
}

void LcdGif::EndPending(uint64_t instant)
{
    // The length is the difference of Hundredths at both ends; std::max makes an instant earlier
    // than the pending start count as zero.
    const uint64_t hundredths = Hundredths(std::max(instant, pendingSince_)) - Hundredths(pendingSince_);
    if (hundredths == 0) {
        return;  // never on screen for a whole hundredth
    }
    // A picture equal to the held one extends its delay, as when a different frame between them
    // lasted under a hundredth.
    if (held_ && held_->picture == pending_) {
        held_->hundredths += hundredths;
        return;
    }
    // The held frame's length is final only now, so it is encoded before being replaced.
    if (held_) {
        Encode(*held_);
    }
    held_ = Frame{pending_, hundredths};
}

void LcdGif::Encode(const Frame &frame)
{
    // A delay longer than GIF holds is split: the same picture again.
    uint64_t left = frame.hundredths;
    // A do-while, so a zero delay still writes one image. Example: 70,000 hundredths become images
    // of 65,535 and 4,465.
    do {
        const uint64_t delay = std::min(left, LongestDelay);
        PutImage(frame.picture, static_cast<uint16_t>(delay));
        left -= delay;
    } while (left > 0);
}

void LcdGif::PutImage(const LcdFrame &picture, uint16_t hundredths)
{
    if (error_ != 0 || gif_ == nullptr) {
        return;
    }
    // The first image covers the whole screen; later ones only the changed rectangle, drawn over
    // the previous picture since nothing is disposed.
    const Rectangle area = encoded_ ? Changed(*encoded_, picture) : Rectangle{0, 0, LcdWidth, LcdHeight};
    encoded_ = picture;

    const GraphicsControlBlock control{DISPOSE_DO_NOT, false, hundredths, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
    // The rectangle in LCD pixels times the scale: each LCD pixel becomes a scale x scale block,
    // each row of the line written scale times.
    const int width = (area.right - area.left) * scale_;
    const int height = (area.bottom - area.top) * scale_;
    Check(EGifPutImageDesc(gif_, area.left * scale_, area.top * scale_, width, height, false, nullptr));
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y = area.top; y < area.bottom && error_ == 0; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            std::fill_n(line.begin() + (x - area.left) * scale_, scale_, LcdPixelDark(picture, x, y) ? Dark : Clear);
        }
        for (int repeat = 0; repeat < scale_ && error_ == 0; ++repeat) {
            Check(EGifPutLine(gif_, line.data(), width));
        }
    }
}

void LcdGif::Check(int result)
{
    if (result != GIF_OK && error_ == 0) {
        // Keeps only the first failure, preferring giflib's own error code on the file handle when
        // it has one.
        error_ = gif_ != nullptr && gif_->Error != 0 ? gif_->Error : E_GIF_ERR_WRITE_FAILED;
    }
}
