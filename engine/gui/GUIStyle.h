#pragma once

// How a control looks: eight states (background, text colour), four rect
// offsets, font, alignment, wrapping, clipping and image placement. A managed
// GUIStyle owns one of these records and reaches its fields through internal
// calls. Drawing picks a state from the hover/active/on/focus flags, draws
// the background as a nine-slice grown by the overflow, then lays out text
// and image inside the padding. Quads and text go through GUIDrawingHooks;
// drawing never allocates beyond what the text side does.

#include "engine/base/math/Color.h"
#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/gui/GUIContent.h"
#include "engine/text/UTF16String.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Orvex
{
class GUIState;

struct GUIStyleState
{
    int background = 0; // Texture2D instance ID, 0 = none (the state is never chosen)
    ColorRGBAf textColor{0, 0, 0, 1};
};

struct GUIRectOffset
{
    std::int32_t left = 0, right = 0, top = 0, bottom = 0;
};

// Field order is the memory order native and managed code share. Every field
// a laid-out control's measure or layout reads stays after the rect offsets:
// the script side compares the record's words from there to its end.
struct GUIStyle
{
    enum StateIndex
    {
        kNormal,
        kHover,
        kActive,
        kFocused,
        kOnNormal,
        kOnHover,
        kOnActive,
        kOnFocused,
        kStateCount
    };
    enum OffsetIndex
    {
        kBorder,
        kMargin,
        kPadding,
        kOverflow,
        kOffsetCount
    };

    std::string name;
    GUIStyleState states[kStateCount];
    GUIRectOffset offsets[kOffsetCount];
    int font = 0; // Font instance ID, 0 = the default font
    int alignment = 0;
    bool wordWrap = false;
    bool richText = true;
    int textClipping = 0;
    int imagePosition = 0; // 0 beside, 1 above, 2 image only, 3 text only
    Vector2f contentOffset;
    Vector2f clipOffset;
    float fixedWidth = 0;
    float fixedHeight = 0;
    int fontSize = 0;
    int fontStyle = 0;
    bool stretchWidth = true;
    bool stretchHeight = false;

    const GUIRectOffset& Padding() const { return offsets[kPadding]; }
    // Inline: every style draw and caret query asks for it.
    Rectf ContentRect(const Rectf& r) const
    {
        const GUIRectOffset& p = Padding();
        return {r.x + float(p.left), r.y + float(p.top), r.width - float(p.left + p.right),
                r.height - float(p.top + p.bottom)};
    }
};

// The drawing the styles ask for; the GUI module's start fills it with the
// device side. Empty entries draw nothing (and measure text as empty).
// Text is laid out by the style with a wrap width (0 = none).
struct GUIDrawingHooks
{
    // A textured nine-slice with the clip material; color as bytes r, g, b, a.
    void (*drawTexture)(const Rectf& rect, int texture, const std::uint8_t color[4], int left, int right, int top,
                        int bottom) = nullptr;
    // Text laid out by the style in the colour it is drawn in (bytes): its size, and the laid-out text
    // drawText places, so a drawn text is laid out once; null when there is nothing to draw.
    void* (*prepareText)(const GUIStyle& style, const UTF16String& text, float wrapWidth,
                         const std::uint8_t color[4], Vector2f& size) = nullptr;
    // A prepared text placed in rect.
    void (*drawText)(void* prepared, const Rectf& rect) = nullptr;
    // The laid-out text's size.
    Vector2f (*textSize)(const GUIStyle& style, const UTF16String& text, float wrapWidth) = nullptr;
    float (*lineHeight)(const GUIStyle& style) = nullptr;
    // A texture's size, or false when the instance ID does not resolve.
    bool (*textureSize)(int texture, float& width, float& height) = nullptr;
    // The caret's top-left corner before character index, for the text laid out in rect.
    Vector2f (*cursorPosition)(const GUIStyle& style, const Rectf& rect, const UTF16String& text, float wrapWidth,
                               int index) = nullptr;
    // The character index nearest to point, for the text laid out in rect.
    int (*cursorIndex)(const GUIStyle& style, const Rectf& rect, const UTF16String& text, float wrapWidth,
                       Vector2f point) = nullptr;
    // The instance ID of the plain white texture carets and selections are drawn with.
    int (*whiteTexture)() = nullptr;
};
// Inline: asked at every style draw and measure, several times.
inline GUIDrawingHooks& GetGUIDrawingHooks()
{
    static GUIDrawingHooks hooks;
    return hooks;
}

// The state to draw (algorithm of the four flags).
const GUIStyleState& GetGUIStyleState(const GUIState& gui, const GUIStyle& style, bool hover, bool active, bool on,
                                      bool keyboardFocus);
void DrawGUIStyle(GUIState& gui, const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content, bool hover,
                  bool active, bool on, bool keyboardFocus);
void DrawGUIStyleWithControlID(GUIState& gui, const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content,
                               int controlID, bool on);

// A text field's look: the background, then (with keyboard focus) the
// selection from first to last, or the caret when they are equal, or with
// composition the input method's underline and the caret after it, then the
// content.
struct GUITextSelection
{
    int first = 0;
    int last = 0;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    bool composition = false;
};
void DrawGUIStyleWithTextSelection(GUIState& gui, const GUIStyle& style, const Rectf& rect,
                                   const NativeGUIContent& content, bool hover, bool active, bool on,
                                   bool keyboardFocus, const GUITextSelection& selection);
// A one-pixel caret before character index.
void DrawGUIStyleCursor(GUIState& gui, const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content,
                        int index, const ColorRGBAf& color);

// Character index and caret position of the content laid out in rect, both
// with the content and clip offsets: (0, 0) and 0 when there is no text layout.
Vector2f GetGUIStyleCursorPixelPosition(const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content,
                                        int index);
int GetGUIStyleCursorStringIndex(const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content,
                                 Vector2f point);

struct GUIContentRects
{
    Rectf image;
    Rectf text;
    float width = 0;
    float height = 0;
};
GUIContentRects CalcGUIContentRects(const Rectf& c, float iw, float ih, float tw, float th, int imagePosition,
                                    int alignment, Vector2f offset);

Vector2f CalcGUIStyleSize(const GUIStyle& style, const NativeGUIContent& content);
float CalcGUIStyleHeight(const GUIStyle& style, const NativeGUIContent& content, float width);
float GetGUIStyleLineHeight(const GUIStyle& style);
// Narrowest (word-wrapped) and widest width of the content, padding included.
void CalcGUIStyleMinMaxWidth(const GUIStyle& style, const NativeGUIContent& content, float& minWidth, float& maxWidth);
// Both of the above (the width range and CalcGUIStyleSize) from one measure of the text.
Vector2f CalcGUIStyleWidthsAndSize(const GUIStyle& style, const NativeGUIContent& content, float& minWidth,
                                   float& maxWidth);

// Colour components clamped to [0, 1] as bytes (inline: every style draw converts two colours).
inline void GUIColorToBytes(const ColorRGBAf& c, std::uint8_t out[4])
{
    const float v[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i)
        out[i] = std::uint8_t(std::clamp(v[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace Orvex
