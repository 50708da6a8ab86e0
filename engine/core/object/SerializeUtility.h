#pragma once

// Whole-object serialization helpers over the four transfer kinds.

#include "engine/transfer/GenerateIDFunctor.h"
#include "engine/transfer/TypeTree.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Orvex
{
class Object;

// Resets tree and fills it from the object's type-tree transfer.
void GenerateTypeTree(Object& object, TypeTree& tree, std::uint32_t transferFlags = 0);

void WriteObjectToVector(Object& object, std::vector<std::uint8_t>& bytes, std::uint32_t transferFlags = 0);
void ReadObjectFromVector(Object& object, const std::vector<std::uint8_t>& bytes, std::uint32_t transferFlags = 0);

// Copies source's serialized state into destination of the same class, then awakes it (mode 4).
void CopySerialized(Object& source, Object& destination);

// Collects the object and every object reachable from it through strong references, each once.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<int>& collected) : m_Collected(collected) {}
    int GenerateInstanceID(int instanceID, int metaFlags) override;

private:
    std::set<int>& m_Collected;
};

void CollectReferencedObjects(Object& object, std::set<int>& collected);

} // namespace Orvex
