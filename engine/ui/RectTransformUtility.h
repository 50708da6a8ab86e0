#pragma once

// Hit test of a screen point against a rect transform's rectangle, and the
// snapping of a point or rectangle to whole screen pixels of a canvas. Null
// arguments give the unchanged input (true for the hit test, the zero
// rectangle for a missing rect transform).

#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"

namespace Orvex
{
class Camera;
class Transform;

namespace UI
{
class Canvas;
class RectTransform;

bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, Camera* camera);
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas);
Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas);

} // namespace UI

} // namespace Orvex
