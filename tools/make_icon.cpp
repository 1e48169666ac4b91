// Draws the game's icon with the game's own art code: a PNG with transparency of SIZE pixels, or the
// scalable SVG of the same picture, for the desktop menu entry and the page's home-screen icons.
// Usage: make_icon SIZE FILE.png | make_icon --svg FILE.svg
#include "content/art/GameIcon.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <stb_image_write.h>
#include <string_view>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: make_icon SIZE FILE.png (SIZE from 16 to 1024 pixels) | make_icon --svg FILE.svg\n");
    return 2;
}

int CannotWrite(const char* file) {
    std::fprintf(stderr, "make_icon: cannot write '%s'\n", file);
    return 1;
}

int WriteSvg(const char* file) {
    std::ofstream out(file, std::ios::binary);
    out << Kestro::Content::Art::GameIconSvg();
    out.close();
    return out ? 0 : CannotWrite(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string_view size = argv[1];
    if (size == "--svg") return WriteSvg(argv[2]);
    int side = 0;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), side);
    if (error != std::errc() || end != size.data() + size.size() || side < 16 || side > 1024) return Usage();
    const Engine::RgbaImage icon = Kestro::Content::Art::DrawGameIcon(side);
    if (!stbi_write_png(argv[2], icon.width, icon.height, 4, icon.rgba.data(), icon.width * 4))
        return CannotWrite(argv[2]);
    return 0;
}
