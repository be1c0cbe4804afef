// Writes the game's application icon as a PNG at one size, for the install: the icon is painted by the
// same code as the game's sprites.
//   iconpainter SIZE FILE
#include "effects/AppIconPainter.h"

#include <png.h>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {
constexpr int EXIT_USAGE = 2;
constexpr int MAX_SIZE = 4096;
}

int main(int argc, char** argv)
{
    int size = 0;
    if (argc == 3) {
        std::string_view text = argv[1];
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size())
            size = 0;
    }
    if (size < 16 || size > MAX_SIZE) {
        std::fprintf(stderr, "usage: iconpainter SIZE FILE (SIZE from 16 to %d pixels)\n", MAX_SIZE);
        return EXIT_USAGE;
    }
    SpritePtr icon = AppIconPainter::paint(size);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(icon->width);
    image.height = static_cast<png_uint_32>(icon->height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, argv[2], 0, icon->pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "iconpainter: cannot write %s: %s\n", argv[2], image.message);
        return 1;
    }
    return 0;
}
