#pragma once

// Engine messages of the UI canvas: size changes of rect transforms, a rect
// transform being removed, and changes of the canvas-group structure. All of
// them reach scripts.

#include "engine/core/messages/MessageIdentifier.h"

namespace Orvex
{
namespace UI
{
extern const MessageIdentifier kRectTransformDimensionsChange;
extern const MessageIdentifier kRectTransformRemoved;
extern const MessageIdentifier kCanvasGroupChanged;

} // namespace UI

} // namespace Orvex
