#pragma once

// Nested clip areas of GUI code (groups, scroll views, windows), the GUI
// matrix scripts may set, and the event's mouse values rewritten into the
// innermost clip's coordinates. Every push, pop and matrix change re-applies
// the top entry; in a repaint the device projection is set so drawing in
// clip coordinates lands on the right pixels, and the clip texture's matrix
// masks everything outside. Push and Pop allocate only when the stack grows.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"

#include <vector>

namespace Orvex
{
struct GUIInputEvent;

struct GUIClipEntry
{
    Rectf screenRect;            // the area in unclipped GUI coordinates, cut to the parent's
    Rectf rect;                  // as the script passed it, relative to the parent
    Vector2f scrollOffset;       // corrected by the part cut off left and above
    Vector2f globalScrollOffset; // parent's plus own
    Vector2f renderOffset;
};

// The clip texture's mapping from clip coordinates: its x and y scale and offset (of the texture matrix's
// first two rows, the only parts the drawing shaders take).
struct GUIClipPlacement
{
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
};

// Where a repaint's clip reaches the device; the GUI module's start fills it
// from the graphics device. Empty entries are skipped (tests without a device).
struct GUIClipDeviceHooks
{
    // The active render target's size, else the screen's.
    void (*targetSize)(int& width, int& height) = nullptr;
    // Viewport (0, 0, width, height), the projection given, an identity view.
    void (*setPixelProjection)(const Matrix4x4f& projection, int width, int height) = nullptr;
    // The clip texture's mapping from clip coordinates, as the drawing shaders take it.
    void (*setClipPlacement)(const GUIClipPlacement& placement) = nullptr;
};
GUIClipDeviceHooks& GetGUIClipDeviceHooks();

class GUIClipStack
{
public:
    GUIClipStack();

    void BeginOnGUI(GUIInputEvent& event);
    void EndOnGUI(GUIInputEvent& event);
    // After an exception: no balance check.
    void Clear() { m_Entries.clear(); }
    void Push(GUIInputEvent& event, const Rectf& screenRect, Vector2f scrollOffset, Vector2f renderOffset,
              bool resetOffset);
    void Pop(GUIInputEvent& event);
    Vector2f Clip(Vector2f point) const;
    Vector2f Unclip(Vector2f point) const;
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    void SetMatrix(GUIInputEvent& event, const Matrix4x4f& matrix);
    void Apply(GUIInputEvent& event, const GUIClipEntry& entry, float scaleX, float scaleY);

    const std::vector<GUIClipEntry>& Entries() const { return m_Entries; }
    const Rectf& VisibleRect() const { return m_VisibleRect; }
    bool MouseInside() const { return m_MouseInside; }
    Vector2f AbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    Vector2f AbsoluteLastMousePosition() const { return m_AbsoluteLastMousePosition; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }

private:
    std::vector<GUIClipEntry> m_Entries;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
    Rectf m_VisibleRect;
    bool m_MouseInside = false;
};

// A point through a matrix with the homogeneous divide; (0, 0) for a vanishing w.
Vector2f TransformGUIPoint(const Matrix4x4f& m, Vector2f p);
// The clip texture's placement for a visible rect; also used by style drawing.
GUIClipPlacement MakeGUIClipPlacement(const Rectf& rect);
void SetGUIClipTextureRect(const Rectf& rect);

} // namespace Orvex
