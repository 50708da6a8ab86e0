/*
 * Picks, remembers and draws the launch image, and holds whether the activity indicator shows and
 * in which style. ShowSplashScreen builds the file name from the query and stores its path;
 * DrawSplashScreen later reads that file and stretches it over the window. The state lives in
 * plain globals without a lock, and the image and the indicator are shown and hidden independently
 * of each other.
 */
#include "host/splash/SplashScreen.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "host/display/SurfaceImagePainter.h"
#include "host/screenshots/PngWriter.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
bool g_SplashShown = false;
std::string g_SplashPath;
bool g_IndicatorShown = false;
int g_IndicatorStyle = -1;

// Either side may match, so the answer is the same however the screen is held.
bool HasSide(const LaunchImageQuery& q, float side)
{
    return q.screenWidth == side || q.screenHeight == side;
}
} // namespace

int ToScreenOrientation(int interfaceOrientation)
{
    return interfaceOrientation >= 1 && interfaceOrientation <= 4 ? interfaceOrientation : 1;
}

int ToScreenOrientationAndMask(int interfaceOrientation, int* mask)
{
    const int orientation = ToScreenOrientation(interfaceOrientation);
    if (mask != nullptr)
        *mask = 1 << (orientation - 1);
    return orientation;
}

bool SplashRotates(const LaunchImageQuery& query)
{
    return query.pad || HasSide(query, 736);
}

// A 414 x 736 phone at scale 3 held in portrait gives "LaunchImage-800-Portrait-736h@3x"; a tablet
// at scale 2 with ios7 set, held and allowed in landscape, gives
// "LaunchImage-700-Landscape@2x~ipad".
std::string LaunchImageName(const LaunchImageQuery& q)
{
    std::string version = q.ios7 ? "-700" : "";
    std::string orientation;
    if (SplashRotates(q))
    {
        const bool portrait = q.portrait || q.portraitUpsideDown;
        const bool landscape = q.landscapeLeft || q.landscapeRight;
        // The held orientation counts only if the game allows it: held in landscape with only
        // portrait allowed, the name still says "-Portrait".
        if ((q.orientation == 1 || q.orientation == 2) && portrait)
            orientation = "-Portrait";
        else if ((q.orientation == 3 || q.orientation == 4) && landscape)
            orientation = "-Landscape";
        else
            orientation = portrait ? "-Portrait" : "-Landscape";
    }
    std::string height;
    std::string scale = q.scale > 2 ? "@3x" : q.scale > 1 ? "@2x" : "";
    const std::string idiom = q.pad ? "~ipad" : "";
    if (!q.pad)
    {
        if (HasSide(q, 736))
        {
            version = "-800";
            height = "-736h";
        }
        else if (HasSide(q, 667))
        {
            version = "-800";
            height = "-667h";
            // A 667-point screen at scale 3 still takes the "@2x" name.
            if (q.scale > 2)
                scale = "@2x";
        }
        else if (HasSide(q, 568))
            height = "-568h";
    }
    return "LaunchImage" + version + orientation + height + scale + idiom;
}

void ShowSplashScreen(const std::string& applicationFolder, const LaunchImageQuery& query)
{
    const std::string path = AppendPathName(applicationFolder, LaunchImageName(query) + ".png");
    // A missing file leaves the path empty while the splash still counts as shown;
    // DrawSplashScreen then draws nothing.
    g_SplashPath = IsFileCreated(path) ? path : std::string();
    g_SplashShown = true;
}

void HideSplashScreen()
{
    g_SplashShown = false;
    g_SplashPath.clear();
}

bool IsSplashScreenShown()
{
    return g_SplashShown;
}

const std::string& GetSplashImagePath()
{
    return g_SplashPath;
}

bool DrawSplashScreen(SurfaceImagePainter& painter, int width, int height)
{
    if (!g_SplashShown || g_SplashPath.empty())
        return false;
    int imageWidth = 0, imageHeight = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    // The file is read and decoded again on each call, so a bad image is reported each time.
    if (!ReadPng(g_SplashPath, imageWidth, imageHeight, rgba, &error))
    {
        ErrorStringFormat("The launch image could not be read: %s", error.c_str());
        return false;
    }
    // The image view fills the window.
    return painter.Draw(rgba.data(), imageWidth, imageHeight, {0, 0, width, height}, width, height, {0, 0, 0, 1});
}

void ShowActivityIndicator(int style)
{
    // To change the style, hide the indicator first.
    if (g_IndicatorShown || style < 0)
        return;
    g_IndicatorShown = true;
    g_IndicatorStyle = style;
}

void HideActivityIndicator()
{
    g_IndicatorShown = false;
    g_IndicatorStyle = -1;
}

bool IsActivityIndicatorShown()
{
    return g_IndicatorShown;
}

int GetActivityIndicatorStyle()
{
    return g_IndicatorStyle;
}

} // namespace Orvex
