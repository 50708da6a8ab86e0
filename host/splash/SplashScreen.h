#pragma once

// The launch image shown while the engine starts, with an optional activity
// indicator over it; both go when the first game frame is ready. The image
// is picked by the launch-image naming scheme ("LaunchImage" with version,
// orientation, height, scale and idiom suffixes) from the application folder.
// Also the orientation conversions the view code shares.

#include <string>

namespace Orvex
{
class SurfaceImagePainter;

// Interface orientation 1..4 to the engine's screen orientation (the same
// numbers); anything else is 1. The mask bit of code k is 1 << (k - 1).
int ToScreenOrientation(int interfaceOrientation);
int ToScreenOrientationAndMask(int interfaceOrientation, int* mask);

struct LaunchImageQuery
{
    bool ios7 = true;
    bool ios8 = true;
    int orientation = 1; // screen orientation held
    bool portrait = true, portraitUpsideDown = false, landscapeLeft = false, landscapeRight = false;
    float scale = 1;
    float screenWidth = 0, screenHeight = 0; // points
    bool pad = false;
};
// Whether the splash turns with the device (tablets and the 736-point phone).
bool SplashRotates(const LaunchImageQuery& query);
// "LaunchImage-800-667h@2x" and its siblings.
std::string LaunchImageName(const LaunchImageQuery& query);

// Shows the launch image of the query found in the folder (none when the
// file is missing: the window stays as it is).
void ShowSplashScreen(const std::string& applicationFolder, const LaunchImageQuery& query);
void HideSplashScreen();
bool IsSplashScreenShown();
// The image's path when one was found, else empty.
const std::string& GetSplashImagePath();
// Draws the launch image stretched over the bound framebuffer (width x
// height pixels); false, drawing nothing, when no image is shown or it
// cannot be read.
bool DrawSplashScreen(SurfaceImagePainter& painter, int width, int height);

// Style below 0: no indicator. A second call while one shows changes nothing.
void ShowActivityIndicator(int style);
void HideActivityIndicator();
bool IsActivityIndicatorShown();
int GetActivityIndicatorStyle();

} // namespace Orvex
