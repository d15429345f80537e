#include "host/png_file.h"

#include <png.h>

#include <cstdio>

bool WritePngFile(const char *path, int width, int height, const uint8_t *rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path, 0, rgb, 0, nullptr) == 0) {
        png_image_free(&image);
        std::remove(path);
        return false;
    }
    return true;
}
