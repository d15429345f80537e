#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/lcd_picture.h"

struct GifFileType;

// The LCD as an animated GIF: a frame for each picture that differs from the
// one before, shown for as long as the LCD showed it, in the two LCD colours
// at a whole-number scale, looping for ever. qvx7-run feeds it virtual time,
// the window its own clock.
//
// GIF counts delays in hundredths of a second. Each frame's delay is the
// difference of its start and end rounded to that step from the start of the
// recording, so the rounding never adds up: the total is the recording's
// length to within 5 ms. A picture shown too briefly to reach a hundredth of
// its own is left out. After the first frame, a frame holds only the rectangle
// that changed, drawn over the one before.
class LcdGif {
public:
    static constexpr int MaximumScale = 8;

    // A recording that starts at `start` (milliseconds) with the LCD showing
    // `frame`; `scale` is 1 to MaximumScale.
    LcdGif(int scale, LcdFrameView frame, uint64_t start);
    ~LcdGif();
    LcdGif(const LcdGif &) = delete;
    LcdGif &operator=(const LcdGif &) = delete;

    // The LCD shows `frame` from `instant` on; instants never go back.
    void Show(LcdFrameView frame, uint64_t instant);

    // Ends the recording at `end` and returns the bytes of the GIF file, or
    // nothing when giflib failed, with `error` saying why.
    std::optional<std::string> Finish(uint64_t end, std::string &error);

private:
    struct Frame {
        LcdFrame picture;
        uint64_t hundredths;
    };

    uint64_t Hundredths(uint64_t instant) const { return (instant - start_ + 5) / 10; }
    void EndPending(uint64_t instant);
    void Encode(const Frame &frame);
    void PutImage(const LcdFrame &picture, uint16_t hundredths);
    void Check(int result);

    int scale_;
    uint64_t start_;
    LcdFrame pending_;  // on the LCD since pendingSince_
    uint64_t pendingSince_;
    std::optional<Frame> held_;  // ended, not yet encoded: the next may lengthen it
    std::optional<LcdFrame> encoded_;  // what the GIF shows after its last image
    std::string bytes_;
    GifFileType *gif_ = nullptr;
    int error_ = 0;  // giflib's code of the first failure
};
