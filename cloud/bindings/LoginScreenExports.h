#pragma once

// The C functions through which the scripts draw the login screens and the
// age prompt that are on the screen, and pass the player's taps and typing
// back. Main thread, inside the frame.

#include <cstdint>

extern "C" {

// A text's one-line width in points, in the font the screens are drawn with.
using HalveryLoginMeasure = float (*)(const char* text);

// `screen` a JSON object, valid during the call only: "view" (the login
// screen's number, 100 for the age prompt), "frame" ({"x","y","w","h"}) and
// "elements", each {"name","kind","x","y","w","h","text","placeholder",
// "error","on","enabled","centred","row"}, in drawing order, in points of a
// display 480 points wide.
using HalveryLoginScreen = void (*)(const char* screen);

// Calls `draw` once and returns true while a login screen or the age prompt
// is on the screen; false (and no call) otherwise. `lineHeight` is a line
// of text in points, `displayHeight` the display's height in points.
bool _halvery_login_drawScreen(HalveryLoginMeasure measure, float lineHeight, float displayHeight,
                               HalveryLoginScreen draw);

// True while a login screen or the age prompt is on the screen.
bool _halvery_login_screenShown();

// A tap on the named element of the screen drawn last ("" for its
// background; `row` for a picker's row).
void _halvery_login_tapScreen(const char* element, int32_t row);

// A text field's new text.
void _halvery_login_typeScreen(const char* element, const char* text);

} // extern "C"
