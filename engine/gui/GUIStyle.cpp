/*
 * Draws and measures GUI controls from a style record, with every quad, text and size request
 * going through the hook table, so a missing hook yields nothing or zero. A draw rounds the rect,
 * lets GetGUIStyleState choose one look, and then paints the background before the content. The
 * background step also sets the clip rect to the visible area; later steps may narrow it but put
 * it back, and the content step relies on that. Caret and selection queries share their wrap width
 * with the content drawing so that both see the same line breaks. The measuring functions share
 * helpers that combine text, image and padding.
 */
#include "engine/gui/GUIStyle.h"

#include "engine/gui/GUIState.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
ColorRGBAf Multiply(const ColorRGBAf& a, const ColorRGBAf& b)
{
    // Component-wise, so a white tint leaves the other colour unchanged.
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ColorRGBAf HalfWhenDisabled(const GUIState& gui, ColorRGBAf c)
{
    // Only alpha is halved: an opaque control drawn while disabled ends up with alpha 0.5, which
    // becomes byte 128.
    if (gui.enabled == 0)
        c.a *= 0.5f;
    return c;
}

bool Usable(const GUIStyleState& state)
{
    // A state counts only through its background. One that sets just a text colour is not usable,
    // so GetGUIStyleState passes over it. Without a textureSize hook, any nonzero ID is accepted.
    const GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    float w = 0, h = 0;
    return state.background != 0 && (hooks.textureSize == nullptr || hooks.textureSize(state.background, w, h));
}

bool ImageSize(int image, float& w, float& h)
{
    // Cleared first, so the outputs are defined even when there is no image or no hook to ask.
    w = h = 0;
    const auto size = GetGUIDrawingHooks().textureSize;
    return image != 0 && size != nullptr && size(image, w, h);
}

float Round(float v)
{
    // Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
    return std::floor(v + 0.5f);
}

float Limit01(float a, float b)
{
    // The smaller of two fit ratios, kept from enlarging (above 1) or turning negative when no
    // room is left.
    return std::clamp(std::min(a, b), 0.0f, 1.0f);
}

void DrawTexture(const Rectf& r, int texture, const ColorRGBAf& color, const GUIRectOffset& border)
{
    if (const auto draw = GetGUIDrawingHooks().drawTexture)
    {
        std::uint8_t bytes[4];
        GUIColorToBytes(color, bytes);
        draw(r, texture, bytes, border.left, border.right, border.top, border.bottom);
    }
}

void DrawBackground(const GUIState& gui, const GUIStyle& style, const Rectf& r, const GUIStyleState& state)
{
    // Set before the early return below, because DrawContent counts on this clip even when the
    // state has no background to draw.
    SetGUIClipTextureRect(gui.clip.VisibleRect());
    if (!Usable(state))
        return;
    // Overflow grows the quad outwards without moving the content. With r at (10, 10) sized 100 by
    // 20 and overflow left 2, right 3, top 1, bottom 4, the quad is at (8, 9) sized 105 by 25.
    const GUIRectOffset& o = style.offsets[GUIStyle::kOverflow];
    const Rectf b{r.x - float(o.left), r.y - float(o.top), r.width + float(o.left + o.right),
                  r.height + float(o.top + o.bottom)};
    const ColorRGBAf tint = HalfWhenDisabled(gui, Multiply(gui.color, gui.backgroundColor));
    DrawTexture(b, state.background, tint, style.offsets[GUIStyle::kBorder]);
}

// The text layout's wrap width inside content rect c; false when the style lays out no text.
bool WrapWidth(const GUIStyle& style, const Rectf& c, const NativeGUIContent& content, float& wrapWidth)
{
    // Zero means no wrapping to the text hooks, so an unwrapped style succeeds at once with 0.
    wrapWidth = 0;
    if (!style.wordWrap)
        return true;
    if (style.imagePosition == 2)
        return false;
    // An image beside the text takes its scaled width off the line. In a 100 by 20 rect, a 40 by
    // 40 image scales by min(0.5, 2.5) to 20 wide and the text wraps at 80, which leaves
    // CalcGUIContentRects exactly the 20 the image needs.
    wrapWidth = c.width;
    float iw = 0, ih = 0;
    if (style.imagePosition == 0 && ImageSize(content.image, iw, ih) && iw > 0 && ih > 0)
        wrapWidth = c.width - Round(Limit01(c.height / ih, c.width / iw) * iw);
    return true;
}

Rectf Intersect(const Rectf& a, const Rectf& b)
{
    // Rects that do not meet give a zero size rather than a negative one: spans 0 to 10 and 20 to
    // 30 yield x 20, width 0.
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawContent(const GUIState& gui, const GUIStyle& style, const Rectf& r, const NativeGUIContent& content,
                 const GUIStyleState& state)
{
    const GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    // The image takes only the GUI tints; the text is also multiplied by the state's own text
    // colour.
    const ColorRGBAf imageColor = HalfWhenDisabled(gui, Multiply(gui.color, gui.contentColor));
    const ColorRGBAf textColor =
        HalfWhenDisabled(gui, Multiply(Multiply(gui.color, gui.contentColor), state.textColor));
    const Rectf c = style.ContentRect(r);
    float wrapWidth = 0;
    // WrapWidth runs last in this chain, so wrapWidth stays 0 when there is no text to lay out.
    const bool hasText =
        style.imagePosition != 2 && content.text.length() != 0 && WrapWidth(style, c, content, wrapWidth);
    // Measured with the very text it draws: one look-up instead of a measuring one and a drawing one.
    Vector2f textSize;
    void* text = nullptr;
    if (hasText && hooks.prepareText != nullptr)
    {
        std::uint8_t bytes[4];
        GUIColorToBytes(textColor, bytes);
        text = hooks.prepareText(style, content.text, wrapWidth, bytes, textSize);
    }
    // The size counts only when the hook returned a text. Otherwise the layout runs as if there
    // were none and the image gets the whole rect.
    const float tw = text != nullptr ? textSize.x : 0.0f, th = text != nullptr ? textSize.y : 0.0f;
    float iw = 0, ih = 0;
    if (style.imagePosition == 3 || !ImageSize(content.image, iw, ih))
        iw = ih = 0;
    const GUIContentRects rects =
        CalcGUIContentRects(c, iw, ih, tw, th, style.imagePosition, style.alignment, style.contentOffset);
    bool narrowed = false;
    // The clip is narrowed only when the laid-out content is larger than the padded rect, so
    // content that fits keeps the wider visible clip.
    if (style.textClipping != 0 && (rects.width > c.width || rects.height > c.height))
    {
        Rectf t = c;
        t.x += style.contentOffset.x + style.clipOffset.x;
        t.y += style.contentOffset.y + style.clipOffset.y;
        t = Intersect(t, gui.clip.VisibleRect());
        // Nothing of the content can show. The clip has not been changed yet, so there is nothing
        // to restore before leaving.
        if (t.width <= 0 || t.height <= 0)
            return;
        SetGUIClipTextureRect(t);
        narrowed = true;
    }
    // Otherwise the clip is the visible rect already: the background set it and what drew since restored it.
    // Text before the image.
    if (rects.text.width != 0 && text != nullptr && hooks.drawText != nullptr)
        hooks.drawText(text, rects.text);
    if (rects.image.width != 0)
        DrawTexture(rects.image, content.image, imageColor, GUIRectOffset{});
    // Whoever draws next expects the visible rect, so the narrowed clip must not outlast this
    // call.
    if (narrowed)
        SetGUIClipTextureRect(gui.clip.VisibleRect());
}

// The white quads of carets, selections and underlines, with the clip material.
void DrawWhite(const Rectf& r, const ColorRGBAf& color)
{
    const GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    // Callers pass bands that may be empty, such as the middle of a two-line selection, and rely
    // on them being dropped here.
    if (hooks.whiteTexture != nullptr && r.width > 0 && r.height > 0)
        DrawTexture(r, hooks.whiteTexture(), color, GUIRectOffset{});
}

// The text area of r the caret and selection are drawn in, clipped to it when the style clips text.
struct TextAreaClip
{
    // Its left edge and width also tell the callers where a wrapped line starts and ends.
    Rectf area;
    bool clipped = false;
};

TextAreaClip BeginTextAreaClip(const GUIState& gui, const GUIStyle& style, const Rectf& r)
{
    // Each call needs a matching EndTextAreaClip, since a style that clips text leaves the
    // narrowed rect set. The callers test for disabled before calling this, so they never leave
    // between the two.
    const Rectf& visible = gui.clip.VisibleRect();
    SetGUIClipTextureRect(visible);
    TextAreaClip clip{style.ContentRect(r)};
    if (style.textClipping != 0)
    {
        Rectf t = Intersect(clip.area, visible);
        t.x += style.contentOffset.x + style.clipOffset.x;
        t.y += style.contentOffset.y + style.clipOffset.y;
        clip.area = t;
        clip.clipped = true;
        SetGUIClipTextureRect(t);
    }
    return clip;
}

void EndTextAreaClip(const GUIState& gui, const TextAreaClip& clip)
{
    if (clip.clipped)
        SetGUIClipTextureRect(gui.clip.VisibleRect());
}

Vector2f OnScreen(const GUIStyle& style, const Rectf& r, const NativeGUIContent& content, int index)
{
    // The query adds clipOffset, but DrawContent places text by contentOffset alone. Taking
    // clipOffset off again puts the caret on the drawn characters.
    const Vector2f p = GetGUIStyleCursorPixelPosition(style, r, content, index);
    return {p.x - style.clipOffset.x, p.y - style.clipOffset.y};
}

// The input method's underline from character first to last, line by line.
void DrawCompositionUnderline(const GUIState& gui, const GUIStyle& style, const Rectf& r,
                              const NativeGUIContent& content, const GUIStyleState& state, int first, int last)
{
    if (gui.enabled == 0)
        return;
    const TextAreaClip clip = BeginTextAreaClip(gui, style, r);
    const Rectf& t = clip.area;
    const ColorRGBAf color = Multiply(Multiply(state.textColor, gui.color), gui.contentColor);
    const float lh = GetGUIStyleLineHeight(style);
    // At line height 20 the line is max(1, 0.6) = 1 thick and sits 0.95 * 20 - 1 = 18 below the
    // top of the line.
    const float thickness = std::max(1.0f, 0.03f * lh);
    const float drop = 0.95f * lh - 1;
    const float lineStep = std::ceil(lh);
    // The ends may come in either order, so the smaller index is always the start.
    Vector2f p = OnScreen(style, r, content, std::min(first, last));
    const Vector2f q = OnScreen(style, r, content, std::max(first, last));
    // Without a line height there are no lines to step over.
    while (lineStep > 0 && p.y < q.y - 0.01f)
    {
        // Each line before the last is underlined to the right edge, and the next starts at the
        // left edge. With a step of 19 and the end at y 38, this runs for y 0 and 19, and the last
        // line is drawn after the loop. The 0.01 in the condition keeps rounding noise from adding
        // a line.
        DrawWhite({p.x, p.y + drop, t.x + t.width - p.x + 1, thickness}, color);
        p = {t.x, p.y + lineStep};
    }
    DrawWhite({p.x, p.y + drop, q.x - p.x + 1, thickness}, color);
    EndTextAreaClip(gui, clip);
}

// The caret when first equals last, else the selection between them.
void DrawCursorOrSelection(const GUIState& gui, const GUIStyle& style, const Rectf& r, const NativeGUIContent& content,
                           const GUITextSelection& selection, int first, int last)
{
    if (gui.enabled == 0)
        return;
    const TextAreaClip clip = BeginTextAreaClip(gui, style, r);
    const Rectf& t = clip.area;
    const float lh = GetGUIStyleLineHeight(style);
    if (first == last)
    {
        // The caret is one pixel wide and a line high; without a line height DrawWhite drops it.
        Vector2f p = OnScreen(style, r, content, first);
        // A caret after the last character of a text that fills the field stays inside it.
        if (first == content.text.length() && p.x >= r.x + r.width)
            p.x -= 1;
        DrawWhite({p.x, p.y, 1, lh}, Multiply(gui.color, selection.cursorColor));
    }
    else
    {
        const ColorRGBAf color = Multiply(gui.color, selection.selectionColor);
        const Vector2f p = OnScreen(style, r, content, std::min(first, last));
        const Vector2f q = OnScreen(style, r, content, std::max(first, last));
        // Both ends on one line need a single band; the extra pixel includes the end position.
        if (p.y == q.y)
            DrawWhite({p.x, p.y, q.x - p.x + 1, lh}, color);
        else
        {
            // Three bands: the rest of the first line, the full-width lines between, and the last
            // line up to the end. With line height 20, start y 0 and end y 60, the middle band
            // runs from 20 to 60; with the end at y 20 its height is 0 and it is not drawn.
            DrawWhite({p.x, p.y, t.x + t.width - p.x, lh}, color);
            DrawWhite({t.x, p.y + lh, t.width, q.y - p.y - lh}, color);
            // A selection that ends at the very start of a line would otherwise leave a one-pixel
            // stub there.
            if (q.x != t.x)
                DrawWhite({t.x, q.y, q.x - t.x + 1, lh}, color);
        }
    }
    EndTextAreaClip(gui, clip);
}
} // namespace

const GUIStyleState& GetGUIStyleState(const GUIState& gui, const GUIStyle& style, bool hover, bool active, bool on,
                                      bool focus)
{
    // Later tests overwrite earlier ones, so active beats focus and focus beats hover. The result
    // refers into the style's own states, so it is valid only as long as the style is.
    const GUIStyleState* normal = &style.states[GUIStyle::kNormal];
    // The offsets 1, 2 and 3 below rely on StateIndex listing hover, active and focused in the
    // same order after both normal states.
    const int base = on ? GUIStyle::kOnNormal : GUIStyle::kNormal;
    const GUIStyleState& sHover = style.states[base + 1];
    const GUIStyleState& sActive = style.states[base + 2];
    const GUIStyleState& sFocused = style.states[base + 3];
    const GUIStyleState* s = nullptr;
    if (hover && Usable(sHover))
        s = &sHover;
    if (focus)
    {
        // Without a usable focused state, a focused control borrows the hover look even when the
        // mouse is elsewhere.
        if (Usable(sFocused))
            s = &sFocused;
        else if (Usable(sHover))
            s = &sHover;
    }
    // Active also needs hover, so a pressed control loses this look while the mouse is dragged off
    // it.
    if (active && hover && Usable(sActive))
        s = &sActive;
    if (!on)
    {
        if (gui.enabled == 0)
            s = normal;
        // The normal state is the last resort and may itself have no background, which is why
        // DrawBackground tests it again.
        return s != nullptr && Usable(*s) ? *s : *normal;
    }
    if (s != nullptr && Usable(*s) && gui.enabled != 0)
        return *s;
    // A disabled control that is on still shows as on, provided that state has a background;
    // otherwise it looks like the plain normal one.
    const GUIStyleState& onNormal = style.states[GUIStyle::kOnNormal];
    return Usable(onNormal) ? onNormal : *normal;
}

void DrawGUIStyle(GUIState& gui, const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content, bool hover,
                  bool active, bool on, bool focus)
{
    // A fixed size of 0 means unset, so the caller's size applies.
    const float w = style.fixedWidth != 0 ? style.fixedWidth : rect.width;
    const float h = style.fixedHeight != 0 ? style.fixedHeight : rect.height;
    // The edges are rounded, not the size, so neighbours meet without a gap. A rect at 0.4 that is
    // 10.2 wide spans 0 to 11, and the next one at 10.6 starts at 11.
    const float x0 = Round(rect.x), y0 = Round(rect.y);
    const float x1 = Round(rect.x + w), y1 = Round(rect.y + h);
    const Rectf r{x0, y0, x1 - x0, y1 - y0};
    const Rectf& visible = gui.clip.VisibleRect();
    // Skips controls wholly above or below the visible rect, as in a long scrolled list, before
    // any state is chosen or text laid out.
    if (y1 < visible.y || y0 > visible.y + visible.height)
        return;
    const GUIStyleState& state = GetGUIStyleState(gui, style, hover && gui.hot->hoverAllowed, active, on, focus);
    DrawBackground(gui, style, r, state);
    DrawContent(gui, style, r, content, state);
}

void DrawGUIStyleWithControlID(GUIState& gui, const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content,
                               int id, bool on)
{
    const int hot = gui.hot->hotControl;
    const float mx = gui.Event().mousePosition[0], my = gui.Event().mousePosition[1];
    // The right and bottom edges are excluded, so two touching controls never both hold the mouse.
    const bool inside = rect.x <= mx && mx < rect.x + rect.width && rect.y <= my && my < rect.y + rect.height;
    bool hover = false, over = false;
    if (inside && gui.clip.MouseInside())
    {
        gui.mouseUsed = 1;
        // While another control is hot this one does not light up, yet over is still set so that
        // its tooltip can appear.
        hover = id == hot || hot == 0;
        over = true;
    }
    const bool focus = gui.enabled != 0 && id == gui.keyboardControl && gui.keyboardFocusShown != 0;
    const bool active = id == hot && inside && gui.enabled != 0;
    DrawGUIStyle(gui, style, rect, content, hover, active, on, focus);
    if (content.tooltip.length() != 0)
    {
        // Runs even if DrawGUIStyle skipped the control as out of view. The hot control keeps its
        // tooltip when the mouse leaves it, and a later control that sets one replaces it.
        if (over || active || id == hot)
            gui.SetMouseTooltip(ToU16String(content.tooltip));
        if (focus)
            gui.SetKeyboardTooltip(ToU16String(content.tooltip));
    }
}

GUIContentRects CalcGUIContentRects(const Rectf& c, float iw, float ih, float tw, float th, int p, int alignment,
                                    Vector2f offset)
{
    GUIContentRects out;
    float siw = iw, sih = ih;
    // Scaled images get whole-pixel sizes. It is called only for iw above 0, since the ratios
    // passed to it divide by the image size.
    auto scaleBy = [&](float s)
    {
        siw = Round(iw * s);
        sih = Round(ih * s);
    };
    switch (p)
    {
    case 0:
        // The text keeps its size and the image shrinks into what is left. In a 100 by 20 rect
        // with a 40 by 40 image, text 70 wide gives min(0.5, 0.75), an image of 20; text 90 wide
        // gives 0.25, an image of 10; at 100 the image vanishes.
        if (iw > 0)
            scaleBy(Limit01(c.height / ih, (c.width - tw) / iw));
        out.width = tw + siw;
        out.height = std::max(sih, th);
        break;
    case 1:
        // The same rule turned upright: the text's height comes off before the image is fitted.
        if (iw > 0)
            scaleBy(Limit01(c.width / iw, (c.height - th) / ih));
        out.width = std::max(siw, tw);
        out.height = th + sih;
        break;
    case 2:
        if (iw > 0)
            scaleBy(std::min({1.0f, c.width / iw, c.height / ih}));
        out.width = siw;
        out.height = sih;
        break;
    case 3:
        out.width = tw;
        out.height = th;
        break;
    default:
        // An unknown image position yields empty rects, so nothing is drawn.
        return out;
    }
    const float factors[3] = {0, 0.5f, 1};
    // Alignments 0 to 8 form a three by three grid read row by row: 5 gives column 2 (right) and
    // row 1 (middle). Larger values fall back to the top left.
    const float fx = alignment <= 8 ? factors[alignment % 3] : 0.0f;
    const float fy = alignment <= 8 ? factors[alignment / 3] : 0.0f;
    // Content larger than the rect gives a negative remainder and spills over evenly when centred:
    // 120 in 100 starts 10 to the left.
    const float x0 = Round(c.x + fx * (c.width - out.width) + offset.x);
    const float y0 = Round(c.y + fy * (c.height - out.height) + offset.y);
    switch (p)
    {
    case 0:
        if (siw > 0)
            out.image = {x0, y0 + (out.height - sih) / 2, siw, sih};
        // The text starts one pixel after the image; without an image it starts at the aligned
        // origin.
        if (tw > 0)
            out.text = {siw > 0 ? x0 + siw + 1 : x0, y0 + (out.height - th) / 2, tw, th};
        break;
    case 1:
        if (siw > 0)
            out.image = {Round(x0 + (out.width - siw) / 2), y0, siw, sih};
        if (tw > 0)
            out.text = {Round(x0 + (out.width - tw) / 2), y0 + sih, tw, th};
        break;
    case 2:
        if (siw > 0)
            out.image = {Round(x0 + (out.width - siw) / 2), y0, siw, sih};
        break;
    default:
        if (tw > 0)
            out.text = {x0, y0, tw, th};
        break;
    }
    return out;
}

float GetGUIStyleLineHeight(const GUIStyle& style)
{
    const auto lineHeight = GetGUIDrawingHooks().lineHeight;
    // Zero without a hook, which the underline loop and DrawWhite both take as nothing to draw.
    return lineHeight != nullptr ? lineHeight(style) : 0.0f;
}

namespace
{
// The size from the text's unwrapped size t (zero without text or where the style shows no text).
Vector2f StyleSizeFromText(const GUIStyle& style, const NativeGUIContent& content, Vector2f t)
{
    float iw = 0, ih = 0;
    if (style.imagePosition == 3 || !ImageSize(content.image, iw, ih))
        iw = ih = 0;
    Vector2f s;
    switch (style.imagePosition)
    {
    case 0:
        s = {t.x + iw, std::max(t.y, ih)};
        break;
    case 1:
        s = {std::max(t.x, iw), t.y + ih};
        break;
    case 2:
        s = {iw, ih};
        break;
    case 3:
        s = t;
        break;
    default:
        break;
    }
    // Empty content still gets one line of height, so an empty text field does not collapse to its
    // padding.
    if (style.imagePosition != 2 && iw == 0 && (content.text.length() == 0))
        s.y = GetGUIStyleLineHeight(style);
    const GUIRectOffset& p = style.Padding();
    // A fixed dimension replaces the computed one with no padding added. Text 50 by 16 beside a 16
    // by 16 image with padding 4 on all sides gives 74 by 24.
    return {style.fixedWidth != 0 ? style.fixedWidth : s.x + float(p.left + p.right),
            style.fixedHeight != 0 ? style.fixedHeight : s.y + float(p.top + p.bottom)};
}

// The width range from the text's unwrapped width.
void StyleWidthsFromText(const GUIStyle& style, const NativeGUIContent& content, float textWidth, float& minWidth,
                         float& maxWidth)
{
    maxWidth = textWidth;
    // Only a wrapping style can shrink below its text width, down to 32 at most. Text 200 wide
    // beside an image of 16 with 8 of padding in all gives a range of 56 to 224. Callers deal with
    // a fixed width before coming here.
    minWidth = style.wordWrap ? std::min(maxWidth, 32.0f) : maxWidth;
    float iw = 0, ih = 0;
    if (ImageSize(content.image, iw, ih))
    {
        if (style.imagePosition == 2)
            minWidth = maxWidth = iw;
        else if (style.imagePosition == 1)
        {
            minWidth = std::max(minWidth, iw);
            maxWidth = std::max(maxWidth, iw);
        }
        else if (style.imagePosition == 0)
        {
            minWidth += iw;
            maxWidth += iw;
        }
    }
    const float padding = float(style.Padding().left + style.Padding().right);
    minWidth += padding;
    maxWidth += padding;
}
} // namespace

Vector2f CalcGUIStyleSize(const GUIStyle& style, const NativeGUIContent& content)
{
    // With both dimensions fixed the content cannot matter, so the text is not measured.
    if (style.fixedWidth != 0 && style.fixedHeight != 0)
        return {style.fixedWidth, style.fixedHeight};
    const GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    Vector2f t;
    if (content.text.length() != 0 && style.imagePosition != 2 && hooks.textSize != nullptr)
        t = hooks.textSize(style, content.text, 0);
    return StyleSizeFromText(style, content, t);
}

float CalcGUIStyleHeight(const GUIStyle& style, const NativeGUIContent& content, float width)
{
    if (style.fixedHeight != 0)
        return style.fixedHeight;
    float iw = 0, ih = 0;
    ImageSize(content.image, iw, ih);
    float th = 0;
    const GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    // The given width is the outer one, so the padding comes off before wrapping: 108 with 4 on
    // either side wraps at 100.
    if (content.text.length() != 0 && style.imagePosition != 2 && hooks.textSize != nullptr)
        th = hooks
                 .textSize(style, content.text,
                           style.wordWrap ? width - float(style.Padding().left + style.Padding().right) : 0)
                 .y;
    float h = 0;
    switch (style.imagePosition)
    {
    case 0:
        h = std::max(th, ih);
        break;
    case 1:
        h = ih + th;
        break;
    case 2:
        h = ih;
        break;
    case 3:
        h = th;
        break;
    default:
        break;
    }
    return h + float(style.Padding().top + style.Padding().bottom);
}

void CalcGUIStyleMinMaxWidth(const GUIStyle& style, const NativeGUIContent& content, float& minWidth, float& maxWidth)
{
    if (style.fixedWidth != 0)
    {
        // A fixed width is the full outer width, so no padding is added.
        minWidth = maxWidth = style.fixedWidth;
        return;
    }
    const GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    const float textWidth =
        content.text.length() != 0 && hooks.textSize != nullptr ? hooks.textSize(style, content.text, 0).x : 0.0f;
    StyleWidthsFromText(style, content, textWidth, minWidth, maxWidth);
}

Vector2f CalcGUIStyleWidthsAndSize(const GUIStyle& style, const NativeGUIContent& content, float& minWidth,
                                   float& maxWidth)
{
    // One text measure for both: the two ask for the same unwrapped size.
    const GUIDrawingHooks& hooks = GetGUIDrawingHooks();
    Vector2f t;
    if (content.text.length() != 0 && hooks.textSize != nullptr)
        t = hooks.textSize(style, content.text, 0);
    // The range has to be filled in before the fixed-size return below, because callers read it in
    // that case too.
    if (style.fixedWidth != 0)
        minWidth = maxWidth = style.fixedWidth;
    else
        StyleWidthsFromText(style, content, t.x, minWidth, maxWidth);
    if (style.fixedWidth != 0 && style.fixedHeight != 0)
        return {style.fixedWidth, style.fixedHeight};
    // An image-only style gets a zero text size here, as in CalcGUIStyleSize, although the width
    // range above did take the text's width. Keep this in step with the two separate functions.
    return StyleSizeFromText(style, content, style.imagePosition != 2 ? t : Vector2f{});
}

void DrawGUIStyleWithTextSelection(GUIState& gui, const GUIStyle& style, const Rectf& rect,
                                   const NativeGUIContent& content, bool hover, bool active, bool on, bool focus,
                                   const GUITextSelection& selection)
{
    const float w = style.fixedWidth != 0 ? style.fixedWidth : rect.width;
    const float h = style.fixedHeight != 0 ? style.fixedHeight : rect.height;
    const Rectf r{Round(rect.x), Round(rect.y), Round(w), Round(h)};
    const GUIStyleState& state = GetGUIStyleState(gui, style, hover, active, on, focus);
    DrawBackground(gui, style, r, state);
    // Drawn between background and content, so the characters stay readable on top of the
    // selection. Both helpers leave the clip at the visible rect, as DrawContent needs.
    if (focus)
    {
        if (selection.composition)
        {
            DrawCompositionUnderline(gui, style, r, content, state, selection.first, selection.last);
            // Passing the last index twice asks for a caret instead of a selection.
            DrawCursorOrSelection(gui, style, r, content, selection, selection.last, selection.last);
        }
        else
            DrawCursorOrSelection(gui, style, r, content, selection, selection.first, selection.last);
    }
    DrawContent(gui, style, r, content, state);
}

void DrawGUIStyleCursor(GUIState& gui, const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content,
                        int index, const ColorRGBAf& color)
{
    if (gui.enabled == 0)
        return;
    // clipOffset comes off for the same reason as in OnScreen. No clip is set here, so the caret
    // is drawn under whichever one is current.
    const Vector2f p = GetGUIStyleCursorPixelPosition(style, rect, content, index);
    DrawWhite({p.x - style.clipOffset.x, p.y - style.clipOffset.y, 1, GetGUIStyleLineHeight(style)},
              Multiply(gui.color, color));
}

Vector2f GetGUIStyleCursorPixelPosition(const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content,
                                        int index)
{
    const auto position = GetGUIDrawingHooks().cursorPosition;
    const Rectf c = style.ContentRect(rect);
    float wrapWidth = 0;
    // Uses the wrap width the drawing uses; with a different one the caret would land on the wrong
    // line.
    if (position == nullptr || !WrapWidth(style, c, content, wrapWidth))
        return {};
    const Vector2f p = position(style, c, content.text, wrapWidth, index);
    return {p.x + style.contentOffset.x + style.clipOffset.x, p.y + style.contentOffset.y + style.clipOffset.y};
}

int GetGUIStyleCursorStringIndex(const GUIStyle& style, const Rectf& rect, const NativeGUIContent& content,
                                 Vector2f point)
{
    const auto index = GetGUIDrawingHooks().cursorIndex;
    const Rectf c = style.ContentRect(rect);
    float wrapWidth = 0;
    if (index == nullptr || !WrapWidth(style, c, content, wrapWidth))
        return 0;
    // Undoes the offsets the position query adds, so the two are inverse. With contentOffset.x 5
    // and clipOffset.x -20, a caret laid out at 100 is reported at 85, and a point at 85 is looked
    // up at 100.
    point.x -= style.contentOffset.x + style.clipOffset.x;
    point.y -= style.contentOffset.y + style.clipOffset.y;
    return index(style, c, content.text, wrapWidth, point);
}

} // namespace Orvex
