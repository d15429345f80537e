/*
 * Reads and writes LCD frames as PBM pictures and picks a snapshot's format from its file
 * extension. A frame is stored in pages: each byte holds a column of eight rows with the top row
 * in the lowest bit, which is how SetPixel places a pixel. PbmReader walks the text of a PBM with
 * one cursor: the magic, then the size through Number and SkipSpace, then the pixels in the plain
 * or raw layout. Writing always produces plain P1 text through WriteFileSafely.
 */
#include "host/headless/snapshot.h"

#include <cctype>

#include "host/headless/read_file.h"
#include "host/safe_file.h"

namespace {

// Example: pixel (5, 10) is in byte 1 * 128 + 5 = 133, bit 10 % 8 = 2. Bits are only ever set
// here, so the frame must start cleared.
void SetPixel(LcdFrame &frame, int x, int y)
{
    frame[static_cast<size_t>((y / 8) * LcdWidth + x)] |= static_cast<uint8_t>(1u << (y % 8));
}

// The header and pixels of a PBM file. Format, as netpbm defines it:
//   magic "P1" (plain) or "P4" (raw), then width and height in decimal, all
//   separated by whitespace, where "#" starts a comment up to the line end;
//   plain: one "0" or "1" per pixel (1 dark), whitespace optional between;
//   raw: a single whitespace byte after the height, then each row packed in
//   whole bytes, leftmost pixel in the most significant bit, 1 dark.
class PbmReader {
public:
    explicit PbmReader(std::string text) : text_(std::move(text)) {}

    bool Read(LcdFrame &frame, std::string &error)
    {
        // Cleared first because pixels are only ever set, so every pixel the file leaves at 0
        // stays clear.
        frame.fill(0);
        // substr copes with a text shorter than two bytes; the short magic then fails the check
        // below.
        const std::string magic = text_.substr(0, 2);
        pos_ = 2;
        if (magic != "P1" && magic != "P4") {
            error = "not a PBM picture";
            return false;
        }
        int width = 0;
        int height = 0;
        if (!Number(width) || !Number(height)) {
            error = "not a PBM picture: no size";
            return false;
        }
        // Only a 128 x 64 picture is accepted; the message names the size found.
        if (width != LcdWidth || height != LcdHeight) {
            error = "is " + std::to_string(width) + " x " + std::to_string(height) + ", not 128 x 64";
            return false;
        }
        if (!(magic == "P1" ? ReadPlain(frame) : ReadRaw(frame))) {
            error = "ends before its last pixel";
            return false;
        }
        return true;
    }

private:
    void SkipSpace()
    {
        while (pos_ < text_.size()) {
            // A comment runs to the newline, which the next turn of the loop skips as whitespace.
            if (text_[pos_] == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') {
                    ++pos_;
                }
            } else if (std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                ++pos_;
            } else {
                return;
            }
        }
    }

    bool Number(int &value)
    {
        SkipSpace();
        const size_t start = pos_;
        value = 0;
        // At most six digits are taken, which keeps the value below 1,000,000 and the int from
        // overflowing; any further digit is left for the next read.
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && pos_ - start < 6) {
            value = value * 10 + (text_[pos_++] - '0');
        }
        // False when no digit was found at the cursor, as for a missing size.
        return pos_ > start;
    }

    bool ReadPlain(LcdFrame &frame)
    {
        for (int y = 0; y < LcdHeight; ++y) {
            for (int x = 0; x < LcdWidth; ++x) {
                SkipSpace();
                // Each plain pixel is one digit with whitespace optional, so "0101" and "0 1 0 1"
                // read the same.
                if (pos_ >= text_.size() || (text_[pos_] != '0' && text_[pos_] != '1')) {
                    return false;
                }
                if (text_[pos_++] == '1') {
                    SetPixel(frame, x, y);
                }
            }
        }
        return true;
    }

    bool ReadRaw(LcdFrame &frame)
    {
        // Number stopped at the first non-digit after 64, so this byte is the separator and is
        // skipped unchecked.
        ++pos_;  // the one whitespace byte after the height
        constexpr size_t rowBytes = LcdWidth / 8;
        // The whole pixel block must be there before reading: 16 bytes a row times 64 rows, 1024
        // bytes; bytes after it are ignored.
        if (text_.size() < pos_ + rowBytes * LcdHeight) {
            return false;
        }
        for (int y = 0; y < LcdHeight; ++y) {
            for (int x = 0; x < LcdWidth; ++x) {
                // Example: pixel (10, 3) is in byte 3 * 16 + 10 / 8 = 49 of the block, under mask
                // 0x80 >> 2 = 0x20.
                const auto byte = static_cast<unsigned char>(text_[pos_ + static_cast<size_t>(y) * rowBytes + x / 8]);
                if ((byte & (0x80u >> (x % 8))) != 0) {
                    SetPixel(frame, x, y);
                }
            }
        }
        return true;
    }

    std::string text_;
    size_t pos_ = 0;
};

}  // namespace

bool WritePbmFile(const std::string &path, const LcdFrame &frame, std::string &error)
{
    std::string text = "P1\n128 64\n";
    for (int y = 0; y < LcdHeight; ++y) {
        for (int x = 0; x < LcdWidth; ++x) {
            text += LcdPixelDark(frame, x, y) ? '1' : '0';
        }
        text += '\n';
    }
    return WriteFileSafely(path, text, error);
}

bool IsSnapshotPath(const std::string &path)
{
    // Longer than four characters, so a bare ".pbm" or ".png" with no name is refused.
    return path.size() > 4 && (path.ends_with(".pbm") || path.ends_with(".png"));
}

bool WriteSnapshotFile(const std::string &path, const LcdFrame &frame, std::string &error)
{
    // Any path not ending in .png is written as PBM; PNG uses WindowLcdScale so the file matches
    // the picture the window shows.
    return path.ends_with(".png") ? WriteLcdPngFile(path, frame, WindowLcdScale, error)
                                  : WritePbmFile(path, frame, error);
}

bool ReadPbmFile(const std::string &path, LcdFrame &frame, std::string &error)
{
    std::string content;
    // The && stops at a failed read, so the parser only ever sees a file read whole.
    return ReadWholeFile(path, content, error) && PbmReader(std::move(content)).Read(frame, error);
}
