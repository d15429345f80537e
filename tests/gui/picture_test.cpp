// The window's pictures without the window: the LCD image a frame is drawn
// into, and the faceplate with its decoder. No display is needed.

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include <QtTest>

#include "host/lcd_colours.h"
#include "host/qt/faceplate.h"
#include "host/qt/lcd_image.h"
#include "tests/support/lcd_reference.h"

namespace {

using Frame = std::array<uint8_t, FrameBufferSize>;

const QRgb Dark = qRgb(LcdDarkColour.red, LcdDarkColour.green, LcdDarkColour.blue);
const QRgb Clear = qRgb(LcdClearColour.red, LcdClearColour.green, LcdClearColour.blue);

// The first picture pixel where two LCD images differ, for the message.
QString FirstDifference(const QImage &actual, const QImage &expected)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QString("first difference at picture pixel (%1, %2)").arg(x).arg(y);
            }
        }
    }
    return {};
}

// The frame markers of a JPEG file up to its image data: the start-of-frame
// marker tells how the picture is coded, and holds its component count.
struct FrameHeader {
    int marker = 0;  // 0xC0 baseline, 0xC2 progressive, ...
    int components = 0;
};

FrameHeader ReadFrameHeader(const QByteArray &jpeg)
{
    const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(jpeg.at(i)); };
    for (qsizetype i = 2; i + 4 <= jpeg.size() && byte(i) == 0xFF;) {
        const int marker = byte(i + 1);
        const int length = (byte(i + 2) << 8) | byte(i + 3);
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                  marker != 0xCC;
        if (startOfFrame && i + 9 < jpeg.size()) {
            return {marker, byte(i + 9)};
        }
        if (marker == 0xDA) {  // start of scan: no frame header before it
            break;
        }
        i += 2 + length;
    }
    return {};
}

bool Reddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }
bool Grey(QRgb c) { return qAbs(qRed(c) - qGreen(c)) < 20 && qAbs(qGreen(c) - qBlue(c)) < 20; }
int Lightness(QRgb c) { return qGray(c); }

}  // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void blankImageIsClearEverywhere();
    void oneSetBitIsOneBlockAtTheTopLeft();
    void framesMatchThePixelByPixelDrawing();
    void framesInTurnMatchThePixelByPixelDrawing();
    void anUnchangedFrameLeavesThePictureAlone();
    void lastColumnAndRowAreNeverDrawn();
    void faceplateIsABaselineColourJpegAt300Dpi();
    void faceplateLiesUnderTheControls();
    void damagedJpegIsRefusedWithoutEndingTheProgram();
};

void PictureTest::blankImageIsClearEverywhere()
{
    const QImage image = BlankLcdImage();
    QCOMPARE(image.size(), QSize(257, 129));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QCOMPARE(image.pixel(x, y), Clear);
        }
    }
}

// The byte changed redraws its block of eight columns of one page, sixteen
// picture pixels square, every pixel of it; the rest of the picture is left
// as it was (green here, to show it).
void PictureTest::oneSetBitIsOneBlockAtTheTopLeft()
{
    Frame frame{};
    frame[0] = 1;
    QImage image = BlankLcdImage();
    image.fill(Qt::green);
    LcdFrame shown{};
    PresentLcdFrame(image, shown, frame);
    QVERIFY(shown == frame);
    const QRgb green = QColor(Qt::green).rgb();
    for (int y = 0; y < 2 * LcdHeight; ++y) {
        for (int x = 0; x < 2 * LcdWidth; ++x) {
            const QRgb expected = x < 2 && y < 2 ? Dark : x < 16 && y < 16 ? Clear : green;
            QVERIFY2(image.pixel(x, y) == expected, qPrintable(QString("picture pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void PictureTest::framesMatchThePixelByPixelDrawing()
{
    // Corners, page edges and random frames: any slip of a row, a column or
    // a bit shows.
    std::vector<Frame> frames(4);
    frames[0].fill(0xFF);
    frames[1][0] = 0x80;                       // (0, 7): the bottom row of the first page
    frames[1][127] = 0x01;                     // (127, 0)
    frames[1][7 * LcdWidth] = 0x80;            // (0, 63)
    frames[1][7 * LcdWidth + 127] = 0x81;      // (127, 56) and (127, 63)
    std::mt19937 random(7);
    for (size_t i = 2; i < frames.size(); ++i) {
        for (uint8_t &byte : frames[i]) {
            byte = static_cast<uint8_t>(random());
        }
    }
    for (const Frame &frame : frames) {
        QImage image = BlankLcdImage();
        LcdFrame shown{};
        PresentLcdFrame(image, shown, frame);
        QImage expected = BlankLcdImage();
        DrawLcdFramePixelByPixel(expected, frame);
        QVERIFY2(image == expected, qPrintable(FirstDifference(image, expected)));
    }
}

// Frames presented one after another into the same picture, each changing a
// few bytes anywhere or all of them: after each, the picture is that frame's,
// so no changed block is skipped and no unchanged one spoilt.
void PictureTest::framesInTurnMatchThePixelByPixelDrawing()
{
    std::mt19937 random(9);
    QImage image = BlankLcdImage();
    LcdFrame shown{};
    Frame frame{};
    for (int step = 0; step < 60; ++step) {
        const int changes = step % 10 == 0 ? FrameBufferSize : 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i) {
            const size_t at = changes == FrameBufferSize ? static_cast<size_t>(i) : random() % FrameBufferSize;
            frame[at] = static_cast<uint8_t>(random());
        }
        const QImage before = image.copy();
        const QRect changed = PresentLcdFrame(image, shown, frame);
        QVERIFY(shown == frame);
        QImage expected = BlankLcdImage();
        DrawLcdFramePixelByPixel(expected, frame);
        QVERIFY2(image == expected, qPrintable(QString("step %1: ").arg(step) + FirstDifference(image, expected)));
        // Only the part said to have changed needs painting again.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QVERIFY2(image.pixel(x, y) == before.pixel(x, y) || changed.contains(x, y),
                         qPrintable(QString("step %1: (%2, %3) changed outside the part named").arg(step).arg(x).arg(y)));
            }
        }
    }
}

// A pass that changes nothing writes nothing, and so does not even copy a
// picture that is shared, as one being painted may be; nothing needs
// painting again.
void PictureTest::anUnchangedFrameLeavesThePictureAlone()
{
    Frame frame{};
    frame[300] = 0x5A;
    QImage image = BlankLcdImage();
    LcdFrame shown{};
    PresentLcdFrame(image, shown, frame);
    const QImage painted = image;
    QVERIFY(PresentLcdFrame(image, shown, frame).isEmpty());
    QCOMPARE(image.constBits(), painted.constBits());
    QVERIFY(image == painted);
}

void PictureTest::lastColumnAndRowAreNeverDrawn()
{
    Frame frame{};
    frame.fill(0xFF);
    QImage image = BlankLcdImage();
    LcdFrame shown{};
    PresentLcdFrame(image, shown, frame);
    for (int x = 0; x < image.width(); ++x) {
        QCOMPARE(image.pixel(x, 128), Clear);
    }
    for (int y = 0; y < image.height(); ++y) {
        QCOMPARE(image.pixel(256, y), Clear);
    }
    QCOMPARE(image.pixel(255, 127), Dark);
}

void PictureTest::faceplateIsABaselineColourJpegAt300Dpi()
{
    const QByteArray jpeg = FaceplateJpeg();
    QVERIFY(!jpeg.isEmpty());
    const FrameHeader header = ReadFrameHeader(jpeg);
    QCOMPARE(header.marker, 0xC0);
    QCOMPARE(header.components, 3);

    std::string error;
    const QImage picture = DecodeJpeg(reinterpret_cast<const uint8_t *>(jpeg.constData()),
                                      static_cast<size_t>(jpeg.size()), error);
    QVERIFY2(!picture.isNull(), error.c_str());
    QCOMPARE(picture.size(), QSize(371, 371));
    QCOMPARE(picture.dotsPerMeterX(), 11811);  // 300 dots per inch
    QCOMPARE(picture.dotsPerMeterY(), 11811);
}

void PictureTest::faceplateLiesUnderTheControls()
{
    // Stretched as the window shows it, the picture has its lamp, display
    // window, buttons and knob where the window's controls lie over them.
    const QImage face = FaceplatePicture(QSize(336, 323));
    QCOMPARE(face.size(), QSize(336, 323));
    const auto at = [&](int x, int y) { return face.pixel(x, y); };

    QVERIFY(Reddish(at(168, 30)));                          // Shape1, the lamp
    for (QPoint p : {QPoint(168, 157), QPoint(42, 95), QPoint(295, 220)}) {  // Panel1, middle and corners
        QVERIFY2(Grey(at(p.x(), p.y())) && Lightness(at(p.x(), p.y())) > 90,
                 qPrintable(QString("display window at (%1, %2)").arg(p.x()).arg(p.y())));
    }
    for (QPoint p : {QPoint(97, 264), QPoint(237, 264)}) {  // Image3 and Image6, the push buttons
        QVERIFY(Grey(at(p.x(), p.y())) && Lightness(at(p.x(), p.y())) > 60);
    }
    QVERIFY(Grey(at(168, 283)) && Lightness(at(168, 283)) > 130);  // Image5, the knob's cap
    QVERIFY(Lightness(at(25, 160)) < 40);                   // the black face beside the display
    QVERIFY(Lightness(at(168, 235)) < 40);                  // and between display and buttons
    QVERIFY(Lightness(at(2, 2)) > 200);                     // the corners outside the face
}

void PictureTest::damagedJpegIsRefusedWithoutEndingTheProgram()
{
    const QByteArray faceplate = FaceplateJpeg();
    const QByteArray cases[] = {
        QByteArray("not a picture at all"),
        faceplate.left(100),  // cut short inside its headers
        QByteArray(),
    };
    for (const QByteArray &data : cases) {
        std::string error;
        const QImage picture =
            DecodeJpeg(reinterpret_cast<const uint8_t *>(data.constData()), static_cast<size_t>(data.size()), error);
        QVERIFY(picture.isNull());
        QVERIFY(!error.empty());
    }
}

QTEST_GUILESS_MAIN(PictureTest)
#include "picture_test.moc"
