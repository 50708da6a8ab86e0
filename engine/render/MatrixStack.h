#pragma once

// Saved copies of a device matrix for scripts' GL.PushMatrix/PopMatrix. The
// matrix in effect stays the device's; a stack holds 16 slots, slot 0 the
// identity until something is saved there.

#include "engine/base/math/Matrix4x4.h"

namespace Orvex
{
class MatrixStack
{
public:
    static constexpr int kCapacity = 16;

    MatrixStack();

    // Stored in the top slot, which the next push then keeps; logged and ignored when full.
    void Push(const Matrix4x4f& matrix);
    // Logged (depth stays 1) when nothing was pushed.
    void Pop();
    const Matrix4x4f& GetTop() const { return m_Slots[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }
    void Reset();

private:
    Matrix4x4f m_Slots[kCapacity];
    int m_Depth = 1;
};

// The world, view and projection stacks scripts push the device's matrices on.
MatrixStack& GetWorldMatrixStack();
MatrixStack& GetViewMatrixStack();
MatrixStack& GetProjectionMatrixStack();

} // namespace Orvex
