#pragma once

// A check every serializable class can be put through: the object is
// written, read into a fresh object of its class and written again. The two
// streams must agree, the reader must consume exactly what was written, and
// a type tree of fixed size without alignment points must add up to the bytes
// written (padding is not part of a tree's sizes).

#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/transfer/SerializeFlags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Orvex
{
inline ::testing::AssertionResult TransferRoundTripsExactly(Object& object, std::uint32_t flags = 0)
{
    std::vector<std::uint8_t> first;
    WriteObjectToVector(object, first, flags);
    Object* copy = Object::Produce(object.GetClassID(), 0, kMemBaseObject, kCreateObjectDefault);
    if (copy == nullptr)
        return ::testing::AssertionFailure() << "class " << object.GetClassID() << " cannot be produced";
    ReadObjectFromVector(*copy, first, flags);
    std::vector<std::uint8_t> second;
    WriteObjectToVector(*copy, second, flags);
    TypeTree tree;
    GenerateTypeTree(object, tree, flags);
    DestroySingleObject(copy);

    if (first != second)
        return ::testing::AssertionFailure()
               << "the copy writes " << second.size() << " bytes, the original " << first.size();
    const bool padded = (tree.m_MetaFlag & kMetaChildAligns) != 0;
    if (tree.m_ByteSize != -1 && !padded && static_cast<std::size_t>(tree.m_ByteSize) != first.size())
        return ::testing::AssertionFailure()
               << "the type tree adds up to " << tree.m_ByteSize << " bytes, " << first.size() << " were written";
    return ::testing::AssertionSuccess();
}

} // namespace Orvex
