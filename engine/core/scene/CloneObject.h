#pragma once

// Live copies of engine objects. A game object, or any component of one, is
// cloned with all its components and its subtree of children; any other object
// alone. References inside the cloned set are redirected to the clones.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "engine/transfer/GenerateIDFunctor.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex
{
class Object;

// Source instance ID -> clone instance ID, sorted by source for binary search.
class TempRemapTable
{
public:
    using Pair = std::pair<std::int32_t, std::int32_t>;

    void Reserve(std::size_t count) { m_Pairs.reserve(count); }
    // Nothing when the source is already present.
    void Insert(int source, int clone);
    // The clone of source, or 0 when source is not in the table.
    int Find(int source) const;
    const std::vector<Pair>& Pairs() const { return m_Pairs; }
    bool Empty() const { return m_Pairs.empty(); }

private:
    std::vector<Pair> m_Pairs;
};

// Answers the clone's ID for a source in the table, any other ID unchanged.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    int GenerateInstanceID(int instanceID, int metaFlags) override;

private:
    const TempRemapTable& m_Table;
};

// The clone, named with "(Clone)" appended and awoken.
Object* CloneObject(Object& source);
// As CloneObject, with the clone's Transform (if any) placed at the world position and rotation.
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);
// As InstantiateObject, but the clones are left unawoken: call AwakeClonedObjects on the table afterwards.
Object* InstantiateObjectWithTable(Object& source, const Vector3f& position, const Quaternionf& rotation,
                                   TempRemapTable& table);
// Collects and copies; nothing is named or awoken.
Object* CloneObjectCore(Object& source, TempRemapTable& table);
// Clears the clones' hide flags and awakes them (mode 4) in class groups, scripts by execution order.
void AwakeClonedObjects(const TempRemapTable& table);

} // namespace Orvex
