/*
 * Encodes packed RGB pixels as PNG bytes with libpng's simplified write API, and writes them out
 * through WriteFileSafely. An empty result is the only sign that encoding failed.
 */
#include "host/png_file.h"

#include <png.h>

#include "host/safe_file.h"

std::string EncodePng(int width, int height, const uint8_t *rgb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // With a null buffer, libpng only sets size to the bytes it needs. A row stride of zero means
    // the rows are packed, width * 3 bytes each.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb, 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb, 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    // The second call leaves in size the number of bytes it actually wrote, so the string is
    // trimmed to that.
    bytes.resize(size);
    return bytes;
}

bool WritePngFile(const std::string &path, int width, int height, const uint8_t *rgb, std::string &error)
{
    const std::string bytes = EncodePng(width, height, rgb);
    if (bytes.empty()) {
        error = "the picture cannot be encoded";
        return false;
    }
    return WriteFileSafely(path, bytes, error);
}
