#pragma once

// The three controls whose event handling is native: label, button and
// toggle. Each takes its control ID, reads the event as the control sees it,
// captures the mouse on a press, releases it on the release, consumes what
// it handles and draws through its style in the repaint pass.

#include "engine/base/math/Rect.h"

namespace Orvex
{
class GUIState;
struct GUIStyle;
struct NativeGUIContent;

constexpr int kGUIButtonHint = 2001146706;

void DoGUILabel(GUIState& state, const Rectf& rect, const NativeGUIContent& content, const GUIStyle& style);
// True when clicked (released inside after a press inside, or space with keyboard focus).
bool DoGUIButton(GUIState& state, const Rectf& rect, const NativeGUIContent& content, const GUIStyle& style);
bool DoGUIButtonWithID(GUIState& state, const Rectf& rect, const NativeGUIContent& content, const GUIStyle& style,
                       int id);
// The value after the event.
bool DoGUIToggle(GUIState& state, const Rectf& rect, bool value, const NativeGUIContent& content, const GUIStyle& style,
                 int id);

} // namespace Orvex
