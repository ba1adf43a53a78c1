/*
 * Turns a picture file's bytes into RGBA by way of stb_image, with the refusals first: the header
 * check, then the length, and only then the decoder. Each failure returns with image empty and why
 * filled.
 */
#include "engine_stb/StbPixelSource.hpp"

#include "engine/PictureHeader.hpp"

#include <stb_image.h>

#include <limits>

namespace engine_stb {

bool decodePicture(const std::string& bytes, engine_backend::RgbaImage& image, std::string& why)
{
    image = {};
    // The header decides whether decoding may start at all.
    if (const std::string refusal = engine::checkPictureHeader(bytes); !refusal.empty()) {
        why = "it " + refusal;
        return false;
    }
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
        why = "it is too large a file";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 asks stb for four channels whatever the file holds, so a 2 by 3 picture gives 24
    // bytes; channels receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &width,
                                            &height, &channels, 4);
    if (!pixels) {
        why = std::string("it cannot be decoded (") + stbi_failure_reason() + ")";
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(pixels);
    return true;
}

} // namespace engine_stb
