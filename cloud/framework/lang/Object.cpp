#include "cloud/framework/lang/Object.h"

namespace lang
{

Object::~Object()
{
    if (m_weakBlock)
    {
        m_weakBlock->target = nullptr;
        releaseWeakBlock(m_weakBlock);
    }
}

Object::WeakBlock* Object::acquireWeakBlock()
{
    // The object itself is one holder, dropped when it dies.
    if (!m_weakBlock)
        m_weakBlock = new WeakBlock{1, this};
    ++m_weakBlock->holders;
    return m_weakBlock;
}

void releaseWeakBlock(Object::WeakBlock* block) noexcept
{
    if (block && --block->holders == 0)
        delete block;
}

} // namespace lang
