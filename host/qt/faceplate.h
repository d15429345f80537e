#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <QImage>
#include <QSize>

// Decodes a JPEG held in memory with libjpeg, into an RGB picture that keeps
// the file's resolution. Data libjpeg cannot read gives a null image and the
// reason in `error`; the program goes on either way.
QImage DecodeJpeg(const uint8_t *data, size_t size, std::string &error);

// The faceplate picture built into the program, decoded and stretched
// smoothly to `size`. Null, with a warning, should it fail to decode.
QImage FaceplatePicture(QSize size);

// The faceplate as it is built in: the JPEG file's bytes.
QByteArray FaceplateJpeg();
