// Draws the game's icon with the game's own art code and writes it as a PNG with transparency, for
// the desktop menu entry of the package. Usage: make_icon SIZE FILE.png
#include "content/art/GameIcon.h"

#include <charconv>
#include <cstdio>
#include <stb_image_write.h>
#include <string_view>

int main(int argc, char** argv) {
    int side = 0;
    const std::string_view size = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), side);
    if (argc != 3 || error != std::errc() || end != size.data() + size.size() || side < 16 || side > 1024) {
        std::fprintf(stderr, "usage: make_icon SIZE FILE.png (SIZE from 16 to 1024 pixels)\n");
        return 2;
    }
    const Engine::RgbaImage icon = Kestro::Content::Art::DrawGameIcon(side);
    if (!stbi_write_png(argv[2], icon.width, icon.height, 4, icon.rgba.data(), icon.width * 4)) {
        std::fprintf(stderr, "make_icon: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
