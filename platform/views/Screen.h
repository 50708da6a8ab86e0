#pragma once

// The main screen as the services see it: its scale (pixels per point).
// The front end sets it once it knows the display; 1 until then.

namespace platform
{

float MainScreenScale();
// Values not above zero are ignored.
void SetMainScreenScale(float scale);

} // namespace platform
