#pragma once

namespace Orvex
{
// Takes the user's character type (LC_CTYPE) from the environment, falling
// back to C.UTF-8 where that locale is missing or not UTF-8: Xlib's
// multibyte text (the system message boxes) cuts UTF-8 text in a plain C
// locale. The fallback goes into the environment as well, which the message
// box's own process reads. Only the character type changes; numbers keep
// their form and the game's language is still the user's. Call it before
// any thread starts (it may set environment variables). Returns the codeset
// in force.
const char* UseUTF8CharacterTypes();
} // namespace Orvex
