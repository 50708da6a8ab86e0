// Writes the images of the application bundle the cloud's sharing screen
// shows (halverydata/images/socialnetwork/<name>.png): the dialog's
// backing, the pencil, the share and close buttons in both states, the
// share-to-other button and each network's icon, on and off. Plain shapes
// in the networks' colours, so a picture of the screen shows which switch
// is on.
//   orvex-sharing-images <folder>

#include "content/menu/PaintedImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

using content::Colour;
using content::Image;

const Colour WHITE{255, 255, 255, 255};

Image dialog()
{
    // Room for the preview, the text and two switches on a 320 x 240 screen.
    Image image(300, 206);
    image.roundedRect(0, 0, 300, 206, 14, {226, 232, 240, 255});
    image.roundedRect(3, 3, 297, 203, 12, {38, 52, 78, 250});
    return image;
}

Image pencil()
{
    Image image(14, 14);
    image.line(3, 11, 11, 3, 3, {90, 90, 90, 255});
    image.line(2, 12, 3.5, 10.5, 2, {40, 40, 40, 255});
    return image;
}

Image roundButton(Colour backing, bool pressed, bool check)
{
    Image image(44, 44);
    image.disc(22, 22, 21, WHITE);
    const double shade = pressed ? 0.7 : 1.0;
    image.disc(
        22, 22, 18,
        {std::uint8_t(backing.r * shade), std::uint8_t(backing.g * shade), std::uint8_t(backing.b * shade), 255});
    if (check)
    {
        image.line(13, 23, 19, 29, 4, WHITE);
        image.line(19, 29, 31, 15, 4, WHITE);
    }
    else
    {
        image.line(15, 15, 29, 29, 4, WHITE);
        image.line(29, 15, 15, 29, 4, WHITE);
    }
    return image;
}

Image shareOther(bool pressed)
{
    Image image(24, 24);
    const Colour c = pressed ? Colour{150, 150, 150, 255} : WHITE;
    image.line(12, 4, 12, 15, 3, c);
    image.line(7, 9, 12, 4, 3, c);
    image.line(17, 9, 12, 4, 3, c);
    image.line(5, 20, 19, 20, 3, c);
    return image;
}

// A network's switch: its colour with its mark when on, greys when off.
Image serviceIcon(Colour colour, int mark, bool on)
{
    Image image(74, 74);
    const Colour backing = on ? colour : Colour{120, 124, 130, 255};
    const Colour sign = on ? WHITE : Colour{190, 192, 196, 255};
    image.roundedRect(0, 0, 74, 74, 14, backing);
    if (mark == 0) // a tall stem with its crossbar
    {
        image.line(40, 18, 40, 62, 9, sign);
        image.line(40, 18, 52, 18, 9, sign);
        image.line(30, 36, 52, 36, 8, sign);
    }
    else if (mark == 1) // a bird's round body and beak
    {
        image.disc(35, 40, 16, sign);
        image.line(46, 32, 60, 26, 6, sign);
    }
    else // an eye
    {
        image.disc(37, 40, 20, sign);
        image.disc(37, 40, 12, backing);
        image.disc(37, 40, 6, sign);
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: orvex-sharing-images <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const Colour GREEN{54, 150, 60, 255}, RED{190, 40, 40, 255};
    const struct
    {
        const char* name;
        Image image;
    } images[] = {
        {"dialog_bg", dialog()},
        {"pencil", pencil()},
        {"check_normal_state", roundButton(GREEN, false, true)},
        {"check_press_state", roundButton(GREEN, true, true)},
        {"close_normal_state", roundButton(RED, false, false)},
        {"close_press_state", roundButton(RED, true, false)},
        {"share_other", shareOther(false)},
        {"share_other_onpress", shareOther(true)},
        {"facebook", serviceIcon({59, 89, 152, 255}, 0, true)},
        {"facebook_disabled", serviceIcon({59, 89, 152, 255}, 0, false)},
        {"twitter", serviceIcon({29, 161, 242, 255}, 1, true)},
        {"twitter_disabled", serviceIcon({29, 161, 242, 255}, 1, false)},
        {"weibo", serviceIcon({230, 22, 45, 255}, 2, true)},
        {"weibo_disabled", serviceIcon({230, 22, 45, 255}, 2, false)},
    };
    for (const auto& entry : images)
        if (!entry.image.write(folder / (std::string(entry.name) + ".png")))
            return 1;
    return 0;
}
