// qvx7-faceplate FACEPLATE.jpg ICON_FOLDER: draws the picture of the
// instrument's face that the window shows beneath its controls, and writes it
// as a baseline colour JPEG of 371 x 371 pixels at 300 dpi. The same drawing
// makes the program's icon: ICON_FOLDER receives it as an icon theme does,
// at 48, 128 and 256 pixels (SIZExSIZE/apps/qvx7-sim.png) and scalable
// (scalable/apps/qvx7-sim.svg).
//
// The window stretches the picture to 336 x 323, so everything is drawn in the
// window's coordinates and scaled on the way into the picture: the lamp, the
// display window, the two push buttons and the knob then lie exactly under
// the controls placed over them, and come out round and square on screen.
// The icon shows the round face alone, unstretched, on a clear background.

#include <cstdio>
#include <memory>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QSvgGenerator>

#include <jpeglib.h>

namespace {

constexpr int PictureSize = 371;
constexpr int DotsPerInch = 300;
constexpr int Quality = 92;
constexpr double StretchedWidth = 336;
constexpr double StretchedHeight = 323;

// Where the window's controls lie, in window coordinates.
const QRectF Lamp(154, 16, 29, 29);              // Shape1
const QRectF Display(39, 92, 259, 131);          // Panel1
const QRectF LeftButton(73, 240, 49, 49);        // Image3
const QRectF Knob(144, 253, 49, 49);             // Image5
const QRectF RightButton(213, 240, 49, 49);      // Image6

const QPointF FaceCentre(168, 161.5);
constexpr double FaceRadius = 161;
constexpr double BezelWidth = 9;

constexpr int IconSizes[] = {48, 128, 256};
constexpr int ScalableIconSize = 256;  // the SVG's nominal size
constexpr const char *IconName = "qvx7-sim";

// The corners outside the face show the window's own background.
const QColor WindowColour(239, 239, 239);
const QColor Lettering(232, 232, 228);
const QColor Accent(214, 40, 36);

QFont LetterFont(double pixelSize, int weight, double spacing)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void DrawFace(QPainter &p)
{
    // The bezel: a dark ring, lit from above.
    QLinearGradient bezel(0, FaceCentre.y() - FaceRadius, 0, FaceCentre.y() + FaceRadius);
    bezel.setColorAt(0.0, QColor(96, 98, 102));
    bezel.setColorAt(0.5, QColor(38, 39, 42));
    bezel.setColorAt(1.0, QColor(18, 18, 20));
    p.setPen(QPen(QColor(12, 12, 12), 1.2));
    p.setBrush(bezel);
    p.drawEllipse(FaceCentre, FaceRadius, FaceRadius);

    // The face itself, black with a faint sheen towards the top.
    const double inner = FaceRadius - BezelWidth;
    QRadialGradient face(FaceCentre.x(), FaceCentre.y() - inner * 0.55, inner * 1.4);
    face.setColorAt(0.0, QColor(34, 35, 38));
    face.setColorAt(1.0, QColor(8, 8, 9));
    p.setPen(QPen(QColor(0, 0, 0), 1.5));
    p.setBrush(face);
    p.drawEllipse(FaceCentre, inner, inner);
}

void DrawLamp(QPainter &p)
{
    const QPointF centre = Lamp.center();
    const double radius = Lamp.width() / 2;

    // A chrome ring round the lens.
    QLinearGradient ring(0, centre.y() - radius - 4, 0, centre.y() + radius + 4);
    ring.setColorAt(0.0, QColor(225, 225, 225));
    ring.setColorAt(0.5, QColor(120, 120, 122));
    ring.setColorAt(1.0, QColor(200, 200, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(centre, radius + 4, radius + 4);

    QRadialGradient lens(centre.x() - radius * 0.3, centre.y() - radius * 0.35, radius * 1.3);
    lens.setColorAt(0.0, QColor(255, 170, 160));
    lens.setColorAt(0.35, QColor(220, 20, 16));
    lens.setColorAt(1.0, QColor(110, 0, 0));
    p.setPen(QPen(QColor(40, 0, 0), 1));
    p.setBrush(lens);
    p.drawEllipse(centre, radius, radius);
}

void DrawNames(QPainter &p)
{
    const double middle = FaceCentre.x();

    p.setPen(Lettering);
    p.setFont(LetterFont(14, QFont::Bold, 2.2));
    p.drawText(QRectF(middle - 120, 51, 240, 18), Qt::AlignCenter, "QUORVELTANIS");

    // The product line, between two fine rules.
    const QFont lineFont = LetterFont(9, QFont::Bold, 3.5);
    p.setFont(lineFont);
    p.setPen(Accent);
    const QRectF line(middle - 60, 70, 120, 12);
    p.drawText(line, Qt::AlignCenter, "CORVANE");
    const double half = QFontMetricsF(lineFont).horizontalAdvance("CORVANE") / 2 + 8;
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.drawLine(QPointF(middle - half - 34, line.center().y()), QPointF(middle - half, line.center().y()));
    p.drawLine(QPointF(middle + half, line.center().y()), QPointF(middle + half + 34, line.center().y()));
}

void DrawDisplayWindow(QPainter &p)
{
    // A recessed grey window a little larger than the display that sits in it.
    const QRectF outer = Display.adjusted(-6, -6, 6, 6);
    p.setPen(Qt::NoPen);
    QLinearGradient recess(0, outer.top(), 0, outer.bottom());
    recess.setColorAt(0.0, QColor(20, 20, 22));
    recess.setColorAt(1.0, QColor(88, 90, 94));
    p.setBrush(recess);
    p.drawRoundedRect(outer, 7, 7);

    const QRectF glass = Display.adjusted(-3, -3, 3, 3);
    QLinearGradient grey(0, glass.top(), 0, glass.bottom());
    grey.setColorAt(0.0, QColor(150, 156, 160));
    grey.setColorAt(1.0, QColor(120, 125, 130));
    p.setBrush(grey);
    p.drawRoundedRect(glass, 4, 4);
}

void DrawTriangle(QPainter &p, QPointF centre, bool up)
{
    const double w = 9;
    const double h = up ? -7 : 7;
    QPainterPath path;
    path.moveTo(centre.x() - w, centre.y() - h / 2);
    path.lineTo(centre.x() + w, centre.y() - h / 2);
    path.lineTo(centre.x(), centre.y() + h / 2);
    path.closeSubpath();
    p.fillPath(path, Lettering);
}

void DrawPushButton(QPainter &p, const QRectF &area, bool up, const char *label)
{
    const QRectF cap = area.adjusted(3, 3, -3, -3);

    // The shadow under the cap and the cap, lit from above.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawRoundedRect(cap.adjusted(-2, -1, 2, 3), 7, 7);
    QLinearGradient body(0, cap.top(), 0, cap.bottom());
    body.setColorAt(0.0, QColor(118, 120, 124));
    body.setColorAt(1.0, QColor(58, 60, 64));
    p.setPen(QPen(QColor(150, 152, 156), 1));
    p.setBrush(body);
    p.drawRoundedRect(cap, 6, 6);

    DrawTriangle(p, QPointF(cap.center().x(), cap.top() + 14), up);
    p.setPen(Lettering);
    p.setFont(LetterFont(11, QFont::Bold, 0.5));
    p.drawText(QRectF(cap.left(), cap.top() + 22, cap.width(), 16), Qt::AlignCenter, label);
}

void DrawKnob(QPainter &p)
{
    const QPointF centre = Knob.center();
    const double radius = Knob.width() / 2 - 1;

    // The knurled skirt: a dark disc with ridges all round.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(centre + QPointF(0, 1.5), radius + 1, radius + 1);
    QRadialGradient skirt(centre, radius);
    skirt.setColorAt(0.7, QColor(150, 152, 156));
    skirt.setColorAt(1.0, QColor(84, 86, 90));
    p.setBrush(skirt);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(60, 62, 66), 1.1));
    constexpr int Ridges = 40;
    for (int i = 0; i < Ridges; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(360.0 * i / Ridges);
        p.drawLine(QPointF(0, -radius + 0.5), QPointF(0, -radius + 4.5));
        p.restore();
    }

    // The cap, lit from the top left, with its pointer at the top.
    const double cap = radius - 6;
    QRadialGradient top(centre.x() - cap * 0.35, centre.y() - cap * 0.4, cap * 1.5);
    top.setColorAt(0.0, QColor(226, 228, 230));
    top.setColorAt(0.6, QColor(168, 170, 174));
    top.setColorAt(1.0, QColor(120, 122, 126));
    p.setPen(QPen(QColor(90, 92, 96), 1));
    p.setBrush(top);
    p.drawEllipse(centre, cap, cap);
    p.setPen(QPen(QColor(40, 40, 44), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre - QPointF(0, cap - 3), centre - QPointF(0, cap - 9));
}

// The whole face, in window coordinates.
void DrawInstrument(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawFace(p);
    DrawLamp(p);
    DrawNames(p);
    DrawDisplayWindow(p);
    DrawPushButton(p, LeftButton, true, "F1");
    DrawPushButton(p, RightButton, false, "F2");
    DrawKnob(p);
}

QImage DrawPicture()
{
    QImage picture(PictureSize, PictureSize, QImage::Format_RGB32);
    picture.fill(WindowColour);
    QPainter p(&picture);
    p.scale(PictureSize / StretchedWidth, PictureSize / StretchedHeight);
    DrawInstrument(p);
    p.end();
    return picture.convertToFormat(QImage::Format_RGB888);
}

// The face alone, filling a square of `size` pixels, its bezel's outline included.
void DrawIcon(QPainter &p, int size)
{
    const double extent = FaceRadius + 1;
    p.scale(size / (2 * extent), size / (2 * extent));
    p.translate(extent - FaceCentre.x(), extent - FaceCentre.y());
    DrawInstrument(p);
}

// Written whole or not at all, so a failed run leaves the old icon in place.
bool WriteIconPng(const QString &path, int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    DrawIcon(p, size);
    p.end();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && icon.save(&file, "PNG") && file.commit();
}

bool WriteIconSvg(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(ScalableIconSize, ScalableIconSize));
    svg.setViewBox(QRect(0, 0, ScalableIconSize, ScalableIconSize));
    svg.setTitle(IconName);
    svg.setDescription("The face of the QVX-7T engine instrument");
    QPainter p(&svg);
    DrawIcon(p, ScalableIconSize);
    return p.end() && file.commit();
}

// ICON_FOLDER/SIZExSIZE/apps/qvx7-sim.png and scalable/apps/qvx7-sim.svg.
// Returns the file that could not be written, or nothing.
QString WriteIcons(const QString &folder)
{
    const auto iconPath = [&folder](const QString &theme, const char *suffix) {
        const QString apps = folder + "/" + theme + "/apps";
        QDir().mkpath(apps);
        return apps + "/" + IconName + suffix;
    };
    for (int size : IconSizes) {
        const QString path = iconPath(QString("%1x%1").arg(size), ".png");
        if (!WriteIconPng(path, size)) {
            return path;
        }
    }
    const QString path = iconPath("scalable", ".svg");
    return WriteIconSvg(path) ? QString() : path;
}

bool WriteJpeg(const char *path, const QImage &picture)
{
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path, "wb"), std::fclose);
    if (!file) {
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, Quality, TRUE);
    info.density_unit = 1;  // dots per inch
    info.X_density = DotsPerInch;
    info.Y_density = DotsPerInch;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fflush(file.get()) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qvx7-faceplate FACEPLATE.jpg ICON_FOLDER\n");
        return 2;
    }
    // Text needs a GUI application, but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!WriteJpeg(argv[1], DrawPicture())) {
        std::fprintf(stderr, "qvx7-faceplate: cannot write %s\n", argv[1]);
        return 1;
    }
    if (const QString failed = WriteIcons(QString::fromLocal8Bit(argv[2])); !failed.isEmpty()) {
        std::fprintf(stderr, "qvx7-faceplate: cannot write %s\n", failed.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
