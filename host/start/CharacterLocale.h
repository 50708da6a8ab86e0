#pragma once

namespace Orvex
{
// Takes the user's character type (LC_CTYPE) from the environment, falling
// back to C.UTF-8 where that locale is missing or not UTF-8: Xlib's
// multibyte text (the system message boxes) cuts UTF-8 text in a plain C
// locale. Only LC_CTYPE changes; numbers keep their "C" form and the game's
// language still comes from LANGUAGE/LANG. Returns the codeset in force.
const char* UseUTF8CharacterTypes();
} // namespace Orvex
