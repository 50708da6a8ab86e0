// Writes the pictures the content host serves: the cards' (<folder>/cards/
// <card id>.png) and the timed events' (<folder>/events/<event id>, named
// by the id alone as the events' cards ask for them, JPEG: the device takes
// a decoded JPEG's pixels as they are, while a PNG's channel order needs a
// conversion it warns about): the winter sprint's,
// a night sky over a snowy slope with a gold finish banner, as both, and
// the harbour dash's event picture, a quay at dusk with a lighthouse; and the
// shared video's picture (<folder>/share/video.png), a frame of a race down
// the road with a play mark over it, which the sharing screen shows; plain
// shapes, so a picture shows at once whether the download arrived.
//   orvex-card-images <folder>

#include "content/menu/PaintedImage.h"

#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace
{

using content::Image;

Image winterSprint()
{
    Image image(128, 64);
    image.fill({24, 36, 84, 255}, [](double, double) { return true; });
    // Stars in a fixed scatter.
    const double stars[][2] = {{10, 8}, {30, 14}, {52, 6}, {70, 18}, {96, 9}, {118, 15}, {84, 4}, {40, 24}};
    for (const auto& s : stars)
        image.fill({250, 250, 255, 255},
                   [&](double x, double y) { return std::abs(x - s[0]) + std::abs(y - s[1]) <= 1.5; });
    // The slope, falling from the left, and a darker ridge behind it.
    image.fill({150, 170, 210, 255}, [](double x, double y) { return y > 30 + 0.1 * x && y > 46 - 0.25 * x; });
    image.fill({236, 242, 252, 255}, [](double x, double y) { return y > 26 + 0.3 * x; });
    // The finish banner: two posts and a gold band.
    image.fill({90, 60, 40, 255}, [](double x, double y)
               { return (std::abs(x - 88) < 1.5 || std::abs(x - 118) < 1.5) && y > 34 && y < 62; });
    image.fill({240, 190, 50, 255}, [](double x, double y) { return x > 88 && x < 118 && y > 34 && y < 42; });
    return image;
}

Image harbourDash()
{
    Image image(128, 64);
    image.fill({236, 136, 72, 255}, [](double, double) { return true; });
    // The sun low over the sea, the sea, and the quay in front.
    image.fill({252, 214, 120, 255}, [](double x, double y) { return (x - 40) * (x - 40) + (y - 30) * (y - 30) < 64; });
    image.fill({40, 92, 150, 255}, [](double, double y) { return y > 32; });
    image.fill({110, 100, 96, 255}, [](double x, double y) { return y > 50 - 0.08 * x; });
    // The lighthouse: a white tower with a red band and its lamp.
    image.fill({244, 244, 240, 255},
               [](double x, double y) { return std::abs(x - 104) < 4 - 0.04 * (50 - y) && y > 12 && y < 50; });
    image.fill({200, 40, 40, 255}, [](double x, double y) { return std::abs(x - 104) < 4 && y > 26 && y < 32; });
    image.fill({255, 240, 150, 255}, [](double x, double y) { return std::abs(x - 104) < 2.5 && y > 8 && y < 12; });
    return image;
}

// Upright, the sharing screen's preview at twice its size in points.
Image sharedVideo()
{
    Image image(180, 304);
    image.fill({120, 180, 236, 255}, [](double, double) { return true; });
    // The grass, and the road narrowing toward the horizon at y 110.
    image.fill({96, 170, 80, 255}, [](double, double y) { return y > 110; });
    image.fill({128, 128, 136, 255},
               [](double x, double y) { return y > 110 && std::abs(x - 90) < 6 + (y - 110) * 0.62; });
    // The centre line's dashes, longer as they come nearer.
    for (double start : {118.0, 140.0, 176.0, 232.0})
        image.fill({250, 250, 250, 255}, [=](double x, double y)
                   { return y > start && y < start + (start - 100) * 0.45 && std::abs(x - 90) < 1 + (y - 110) * 0.02; });
    // The rider from behind on an orange board.
    image.roundedRect(56, 262, 124, 276, 6, {240, 140, 40, 255});
    image.roundedRect(74, 206, 106, 262, 10, {50, 110, 220, 255});
    image.disc(90, 196, 14, {250, 210, 60, 255});
    // The play mark.
    image.disc(90, 70, 30, {40, 56, 96, 255});
    image.fill({255, 255, 255, 255}, [](double x, double y)
               { return x > 80 && x < 106 && std::abs(y - 70) < (106 - x) * 0.62; });
    return image;
}

// The picture as a JPEG file of the given quality, alpha dropped.
bool writeJpeg(const Image& image, const std::filesystem::path& file, int quality)
{
    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr)
    {
        std::perror(file.string().c_str());
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Colour at full resolution: the pictures' edges are sharp.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(image.width) * 3);
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                row[std::size_t(x) * 3 + c] = image.pixels[(std::size_t(y) * image.width + x) * 4 + c];
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const bool written = std::ferror(out) == 0;
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    for (const char* folder : {"cards", "events", "share"})
    {
        std::error_code error;
        std::filesystem::create_directories(root / folder, error);
        if (error)
        {
            std::fprintf(stderr, "orvex-card-images: cannot make %s: %s\n", (root / folder).string().c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    const Image winter = winterSprint();
    const bool written = winter.write(root / "cards" / "winter_sprint.png") &&
                         writeJpeg(winter, root / "events" / "winter_sprint", 100) &&
                         writeJpeg(harbourDash(), root / "events" / "harbour_dash", 100) &&
                         sharedVideo().write(root / "share" / "video.png");
    return written ? 0 : 1;
}
