#pragma once

// The C functions through which the scripts open the cloud's sharing
// screen for a post, draw it (and its result banner) while it is on the
// screen, pass the player's taps and typing back and learn how sharing
// went. Main thread, inside the frame. One screen at a time.

#include <cstdint>

extern "C" {

// `kind` "started" (the player pressed share; `detail` empty) or "shared"
// (`detail` a JSON array of {"service","code"}, one per network; every code
// 0 when the player closed the screen).
using HalverySharingEvent = void (*)(const char* kind, const char* detail);

// `screen` a JSON object, valid during the call only: "scale" (pixels per
// point), "dialog" (whether the dialog is up, not only the banner) and
// "elements", each {"name","kind","x","y","w","h","alpha",
// "background","text","font","centred","image","selected","border",
// "borderColor","editable"}, in drawing order, in points from the top left.
using HalverySharingScreen = void (*)(const char* screen);

// Opens the screen for the post over a display of the given pixels; false
// (and nothing opened) while one is open.
bool _halvery_sharing_open(int32_t sharingType, const char* title, const char* text, const char* imageURL,
                           const char* url, int32_t width, int32_t height, HalverySharingEvent onEvent);

// Advances the screen's slides and the banner's fades by `seconds`.
void _halvery_sharing_update(float seconds);

// Calls `draw` once and returns true while the screen or its banner is
// shown; false (and no call) otherwise.
bool _halvery_sharing_drawScreen(HalverySharingScreen draw);

// Takes the screen off at once; nothing more is reported. A banner shown
// stays its time.
void _halvery_sharing_dismiss();

// True while the screen or its banner is on the screen.
bool _halvery_sharing_shown();

// A tap on the named element of the screen.
void _halvery_sharing_tapScreen(const char* element);

// The text view's new text.
void _halvery_sharing_typeScreen(const char* element, const char* text);

} // extern "C"
