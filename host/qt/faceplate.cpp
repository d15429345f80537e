#include "host/qt/faceplate.h"

#include <csetjmp>
#include <cstdio>

#include <QFile>
#include <QtGlobal>

#include <jpeglib.h>

namespace {

constexpr double MetresPerInch = 0.0254;

// libjpeg ends the process on a fatal error unless told otherwise; these
// handlers keep its message and return to the decoder instead. The manager
// comes first, so libjpeg's pointer to it is a pointer to the whole.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void EscapeOnError(j_common_ptr info)
{
    auto *errors = reinterpret_cast<JpegErrors *>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// Warnings about damaged data: the picture is shown as far as it decodes.
void IgnoreWarning(j_common_ptr) {}

int DotsPerMetre(int density, int unit)
{
    switch (unit) {
    case 1:  // dots per inch
        return qRound(density / MetresPerInch);
    case 2:  // dots per centimetre
        return density * 100;
    default:  // an aspect ratio only
        return 0;
    }
}

// Only plain data lives in this frame, so returning to it through longjmp
// leaves nothing undestroyed; `image` belongs to the caller.
bool Decode(const uint8_t *data, size_t size, QImage &image, JpegErrors &errors)
{
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = EscapeOnError;
    errors.manager.output_message = IgnoreWarning;
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        std::snprintf(errors.message, sizeof errors.message, "too large to hold in memory");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    const int dotsX = DotsPerMetre(info.X_density, info.density_unit);
    const int dotsY = DotsPerMetre(info.Y_density, info.density_unit);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (dotsX > 0 && dotsY > 0) {
        image.setDotsPerMeterX(dotsX);
        image.setDotsPerMeterY(dotsY);
    }
    return true;
}

}  // namespace

QImage DecodeJpeg(const uint8_t *data, size_t size, std::string &error)
{
    QImage image;
    JpegErrors errors{};
    if (!Decode(data, size, image, errors)) {
        error = errors.message;
        return QImage();
    }
    return image;
}

QByteArray FaceplateJpeg()
{
    QFile file(":/faceplate.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage FaceplatePicture(QSize size)
{
    const QByteArray jpeg = FaceplateJpeg();
    std::string error;
    const QImage picture = DecodeJpeg(reinterpret_cast<const uint8_t *>(jpeg.constData()),
                                      static_cast<size_t>(jpeg.size()), error);
    if (picture.isNull()) {
        qWarning("qvx7-sim: the faceplate picture cannot be shown: %s", error.c_str());
        return picture;
    }
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
