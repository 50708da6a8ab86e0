// Writes the pictures the content host serves: the cards' (<folder>/cards/
// <card id>.png) and the timed events' (<folder>/events/<event id>, named
// by the id alone as the events' cards ask for them). Both are the winter
// sprint's, a night sky over a snowy slope with a gold finish banner, in
// plain shapes so a picture shows at once whether the download arrived.
//   orvex-card-images <folder>

#include "content/menu/PaintedImage.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    for (const char* folder : {"cards", "events"})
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
    return winter.write(root / "cards" / "winter_sprint.png") && winter.write(root / "events" / "winter_sprint") ? 0 : 1;
}
