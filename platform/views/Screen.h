#pragma once

// The main screen as the services see it: its scale (pixels per point), its
// bounds in points and whether the interface is in a landscape orientation.
// The front end sets them once it knows the display; until then the scale
// is 1 and the bounds are 480 x 320 points in landscape.

namespace platform
{

float MainScreenScale();
// Values not above zero are ignored.
void SetMainScreenScale(float scale);

struct ScreenBounds
{
    float width = 480;
    float height = 320;
};

ScreenBounds MainScreenBounds();
// Negative sizes are ignored; zero means no screen.
void SetMainScreenBounds(float width, float height);

// Landscape left or right, as the status bar reports it.
bool InterfaceIsLandscape();
void SetInterfaceLandscape(bool landscape);

} // namespace platform
