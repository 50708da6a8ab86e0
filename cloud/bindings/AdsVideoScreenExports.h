#pragma once

// The C functions through which the scripts draw the full-screen video ad
// that is on the screen (its decoded picture with the controls overlay)
// and pass the player's taps back. Main thread, inside the frame.

#include <cstdint>

extern "C" {

// width x height RGBA rows top to bottom (0 x 0 and null before the first
// picture); `overlay` a JSON object of the controls in screen points:
// "frame", "skipLabel", "skipButton", "linkButton", "adsLabel" (each
// {"x","y","w","h","hidden","text"}) and "progress" ({"x","y","w","h",
// "hidden","time","value"}). Both are valid during the call only.
using HalveryAdsVideoPicture = void (*)(int32_t width, int32_t height, const uint8_t* rgba, const char* overlay);

// Calls `draw` once and returns true while a video ad is on the screen;
// false (and no call) otherwise. The overlay fills the view the screen is
// drawn in, viewWidth x viewHeight pixels (the game's screen, which in a
// desktop window is not the display's), which is also the screen the ad
// requests give from then on; 0 x 0 keeps the frame it has.
bool _halvery_ads_drawVideoScreen(int32_t viewWidth, int32_t viewHeight, HalveryAdsVideoPicture draw);

// A tap on the video screen: 0 the video itself, 1 the skip button, 2 the
// link button. Nothing without a video on the screen or for a hidden button.
void _halvery_ads_tapVideoScreen(int32_t control);

} // extern "C"
