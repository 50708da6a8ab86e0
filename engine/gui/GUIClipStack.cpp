/*
 * Keeps a stack of nested clip rects and rewrites the event's mouse position and delta into the
 * innermost one's coordinates. BeginOnGUI saves the absolute mouse values and pushes a huge root
 * entry, Push cuts a child to its parent, Pop goes back to the parent, and EndOnGUI puts the
 * absolute values back. Begin, Push, Pop and SetMatrix finish in Apply, which derives the mouse
 * values and visible rect and, in a repaint, hands projection and clip placement to the device
 * hooks. Matrix and inverse are held as a pair and must change together.
 */
#include "engine/gui/GUIClipStack.h"

#include "engine/base/Log.h"
#include "engine/core/messages/InputEvent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex
{
namespace
{
// The root spans -10000 to 30000 on both axes. Its scroll offset of +10000 cancels that origin, so
// in the root a clip coordinate equals the screen coordinate: Clip subtracts -10000 + 10000 = 0.
constexpr float kRootOrigin = -10000.0f;
constexpr float kRootSize = 40000.0f;

// Left and top edges are inside, right and bottom outside, so two rects that share an edge never
// both claim a point.
bool Inside(const Rectf& r, Vector2f p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}
} // namespace

GUIClipDeviceHooks& GetGUIClipDeviceHooks()
{
    // Built on the first call with null entries, which is why callers test a hook before calling
    // it.
    static GUIClipDeviceHooks hooks;
    return hooks;
}

Vector2f TransformGUIPoint(const Matrix4x4f& m, Vector2f p)
{
    // The point lies at z = 0, so the matrix's third column plays no part.
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return {0, 0};
    return {(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3)) / w,
            (m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3)) / w};
}

GUIClipPlacement MakeGUIClipPlacement(const Rectf& r)
{
    // The visible rect maps onto the inner 14x14 texels of the 16x16 clip texture.
    GUIClipPlacement p;
    // 0.875 is 14/16 and 0.0625 is 1/16. For x = 100 and width = 200 the scale is 0.004375 and the
    // offset -0.375, so 100 maps to 0.0625 and 300 to 0.9375, the two ends of the inner texels.
    p.scaleX = r.width > 0 ? 0.875f / r.width : std::numeric_limits<float>::infinity();
    p.scaleY = r.height > 0 ? 0.875f / r.height : std::numeric_limits<float>::infinity();
    p.offsetX = 0.0625f - p.scaleX * r.x;
    p.offsetY = 0.0625f - p.scaleY * r.y;
    return p;
}

void SetGUIClipTextureRect(const Rectf& rect)
{
    // Every style draw sets it: the placement alone, not the whole matrix.
    if (const auto set = GetGUIClipDeviceHooks().setClipPlacement)
        set(MakeGUIClipPlacement(rect));
}

GUIClipStack::GUIClipStack()
{
    // SetMatrix compares against m_Matrix and then relies on the inverse held, so the two have to
    // match from the start.
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
}

void GUIClipStack::BeginOnGUI(GUIInputEvent& event)
{
    m_AbsoluteMousePosition = {event.mousePosition[0], event.mousePosition[1]};
    // The event carries only the movement, so the earlier position is worked out here: position 50
    // with delta 5 gives 45. Apply needs both points to express the delta in clip coordinates.
    m_AbsoluteLastMousePosition = {event.mousePosition[0] - event.delta[0], event.mousePosition[1] - event.delta[1]};
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Entries.clear();
    GUIClipEntry root;
    root.screenRect = root.rect = {kRootOrigin, kRootOrigin, kRootSize, kRootSize};
    root.scrollOffset = {-kRootOrigin, -kRootOrigin};
    m_Entries.push_back(root);
    Apply(event, root, 1, 1);
}

void GUIClipStack::EndOnGUI(GUIInputEvent& event)
{
    // A consumed or ignored event may end with clips still open, so the balance is not checked.
    // Entries left over go at the next BeginOnGUI, which clears the stack.
    const bool skipCheck =
        m_Entries.size() == 1 || event.type == GUIInputEvent::kIgnored || event.type == GUIInputEvent::kConsumed;
    if (!skipCheck)
    {
        if (m_Entries.empty())
        {
            ErrorString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)");
            return;
        }
        ErrorString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)");
    }
    if (!m_Entries.empty())
        m_Entries.pop_back();
    // The next BeginOnGUI takes the event's values as absolute; clip-relative ones left here would
    // shift the mouse for the receiver after this.
    event.delta[0] = m_AbsoluteMousePosition.x - m_AbsoluteLastMousePosition.x;
    event.delta[1] = m_AbsoluteMousePosition.y - m_AbsoluteLastMousePosition.y;
    event.mousePosition[0] = m_AbsoluteMousePosition.x;
    event.mousePosition[1] = m_AbsoluteMousePosition.y;
}

void GUIClipStack::Push(GUIInputEvent& event, const Rectf& r, Vector2f s, Vector2f o, bool resetOffset)
{
    if (m_Entries.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipEntry p = m_Entries.back();
    // The child's rect starts from the parent's content origin, which is its cut screen position
    // plus its scroll offset.
    float x = r.x + p.screenRect.x + p.scrollOffset.x;
    if (x < p.screenRect.x)
    {
        // The part cut off moves into the scroll offset, so the content stays where it was. With a
        // parent at 100 and r.x = -20, x is 80: the offset drops by 20, x becomes 100, and child
        // coordinate 0 still falls on 80.
        s.x += x - p.screenRect.x;
        x = p.screenRect.x;
    }
    float y = r.y + p.screenRect.y + p.scrollOffset.y;
    if (y < p.screenRect.y)
    {
        s.y += y - p.screenRect.y;
        y = p.screenRect.y;
    }
    // Measured from the uncut left edge, so cutting the left side does not push the right edge
    // outwards.
    const float right =
        std::min(p.scrollOffset.x + p.screenRect.x + r.x + r.width, p.screenRect.x + p.screenRect.width);
    const float bottom =
        std::min(p.scrollOffset.y + p.screenRect.y + r.y + r.height, p.screenRect.y + p.screenRect.height);
    GUIClipEntry entry;
    // The max keeps the size from going negative when the child lies wholly outside: with a parent
    // of 0 to 100 and a child at 150, right is 100 and the width becomes 150 - 150 = 0.
    entry.screenRect = {x, y, std::max(x, right) - x, std::max(y, bottom) - y};
    entry.rect = r;
    entry.scrollOffset = s;
    entry.globalScrollOffset = {s.x + p.globalScrollOffset.x, s.y + p.globalScrollOffset.y};
    // With a reset, drawing is measured from this clip's own content origin; otherwise the
    // parent's render offset carries on. Apply subtracts it from the screen rect to place the
    // drawing.
    entry.renderOffset =
        resetOffset ? Vector2f(x + s.x + o.x, y + s.y + o.y) : Vector2f(p.renderOffset.x + o.x, p.renderOffset.y + o.y);
    m_Entries.push_back(entry);
    Apply(event, entry, 1, 1);
}

void GUIClipStack::Pop(GUIInputEvent& event)
{
    // The root entry belongs to BeginOnGUI and EndOnGUI, so it cannot be popped here.
    if (m_Entries.size() < 2)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Entries.pop_back();
    Apply(event, m_Entries.back(), 1, 1);
}

Vector2f GUIClipStack::Clip(Vector2f point) const
{
    if (m_Entries.empty())
        return {0, 0};
    const GUIClipEntry& top = m_Entries.back();
    const Vector2f p = TransformGUIPoint(m_InverseMatrix, point);
    // With an identity matrix, a clip at 100 and a scroll offset of -30, the content origin is 70
    // and screen point 150 becomes 80.
    return {p.x - (top.screenRect.x + top.scrollOffset.x), p.y - (top.screenRect.y + top.scrollOffset.y)};
}

Vector2f GUIClipStack::Unclip(Vector2f point) const
{
    if (m_Entries.empty())
        return {0, 0};
    const GUIClipEntry& top = m_Entries.back();
    const Vector2f p = TransformGUIPoint(m_Matrix, point);
    return {p.x + top.screenRect.x + top.scrollOffset.x, p.y + top.screenRect.y + top.scrollOffset.y};
}

void GUIClipStack::SetMatrix(GUIInputEvent& event, const Matrix4x4f& matrix)
{
    // Set again at every window and saved state, mostly as it is: the inverse held is that matrix's already.
    if (std::memcmp(&matrix, &m_Matrix, sizeof(Matrix4x4f)) == 0)
    {
        // Only the inversion is saved; the top entry is applied as after a real change.
        if (!m_Entries.empty())
            Apply(event, m_Entries.back(), 1, 1);
        return;
    }
    Matrix4x4f inverse;
    // Inverted into a local, so a failure leaves the old matrix and its inverse in force.
    if (!Matrix4x4f::InvertFull(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale "
                    "by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Entries.empty())
        Apply(event, m_Entries.back(), 1, 1);
}

void GUIClipStack::Apply(GUIInputEvent& event, const GUIClipEntry& e, float kx, float ky)
{
    // Clip works on the top of the stack, not on e, so callers push or pop before they call this.
    if (!m_Entries.empty())
    {
        const Vector2f mouse = Clip(m_AbsoluteMousePosition);
        event.mousePosition[0] = mouse.x;
        event.mousePosition[1] = mouse.y;
        m_MouseInside = Inside(e.screenRect, TransformGUIPoint(m_InverseMatrix, m_AbsoluteMousePosition));
        // A wheel event keeps its delta; recomputing it from two clipped positions would rescale
        // it under a scaling matrix.
        if (event.type != GUIInputEvent::kWheelScrolled)
        {
            const Vector2f last = Clip(m_AbsoluteLastMousePosition);
            event.delta[0] = mouse.x - last.x;
            event.delta[1] = mouse.y - last.y;
        }
    }
    // The visible part in clip coordinates: a scroll offset of -30 and a width of 200 show 30 to
    // 230.
    m_VisibleRect = {-e.scrollOffset.x, -e.scrollOffset.y, e.screenRect.width, e.screenRect.height};
    if (event.type != GUIInputEvent::kRepaintPass)
        return;

    const GUIClipDeviceHooks& device = GetGUIClipDeviceHooks();
    // Rounded to whole pixels with floor, which also rounds negative positions to the nearest:
    // -2.3 becomes -2, where a cast after adding 0.5 would give -1.
    const float x = std::floor(e.screenRect.x - e.renderOffset.x + 0.5f);
    const float y = std::floor(e.screenRect.y - e.renderOffset.y + 0.5f);
    const int w = int(std::max(0.0f, e.screenRect.width) + 0.5f);
    const int h = int(std::max(0.0f, e.screenRect.height) + 0.5f);
    int targetWidth = 0, targetHeight = 0;
    if (device.targetSize != nullptr)
        device.targetSize(targetWidth, targetHeight);
    if (device.setPixelProjection != nullptr && targetWidth > 0 && targetHeight > 0)
    {
        // The share of the target this clip covers, 0.25 for 200 of 800 pixels. The orthographic
        // range below is the clip's own size, so with an identity matrix the clip size cancels out
        // and clip x lands on target pixel x + p.x + scrollOffset.x.
        const Vector3f scale(kx * float(w) / float(targetWidth), ky * float(h) / float(targetHeight), 1);
        const Vector2f p = TransformGUIPoint(m_Matrix, {x, y});
        Matrix4x4f m1;
        m1.SetTranslate(Vector3f(p.x * scale.x, p.y * scale.y, 0));
        m1.Scale(scale);
        const Vector2f q = TransformGUIPoint(m_Matrix, {-e.scrollOffset.x, -e.scrollOffset.y});
        const float left = q.x * scale.x, top = q.y * scale.y;
        const float right = left + std::floor(e.screenRect.width + 0.5f);
        const float bottom = top + std::floor(e.screenRect.height + 0.5f);
        Matrix4x4f projection;
        // Bottom is the larger value, so y grows downwards.
        projection.SetOrtho(left, right, bottom, top, -1, 100);
        device.setPixelProjection(projection * (m1 * m_Matrix), targetWidth, targetHeight);
    }
    SetGUIClipTextureRect(m_VisibleRect);
}

} // namespace Orvex
