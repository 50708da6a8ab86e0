#pragma once

// The kit's text for a result code: codes 0 to 95 have their own text, any
// other code gives "Unknown error.".

namespace platform::audio
{
const char* ErrorText(int result);

} // namespace platform::audio
