/*
 * Keeps three independent stacks of saved matrices, one each for world, view and projection. Push
 * stores and then raises the depth, and Pop lowers it, so GetTop after a matching Pop gives back
 * the saved matrix.
 */
#include "engine/render/MatrixStack.h"

#include "engine/base/Log.h"

namespace Orvex
{
MatrixStack::MatrixStack()
{
    Reset();
}

void MatrixStack::Reset()
{
    for (Matrix4x4f& slot : m_Slots)
        slot.SetIdentity();
    m_Depth = 1;
}

void MatrixStack::Push(const Matrix4x4f& matrix)
{
    // The depth starts at 1, so 15 pushes fit before one is refused.
    if (m_Depth >= kCapacity)
    {
        ErrorString("Matrix stack full depth reached");
        return;
    }
    m_Slots[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        ErrorString("Matrix stack empty");
        return;
    }
    --m_Depth;
}

MatrixStack& GetWorldMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

MatrixStack& GetViewMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

MatrixStack& GetProjectionMatrixStack()
{
    static MatrixStack stack;
    return stack;
}

} // namespace Orvex
