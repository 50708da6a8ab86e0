#pragma once

// The component of a tree placed in the scene as its own game object: each
// time its mesh renderer is about to be drawn, the wind of the wind zones at
// the renderer's bounds, in the tree's local space, goes to the renderer's
// shaders as "_Wind". Trees the terrain draws get their wind from the
// terrain's tree renderer instead.

#include "engine/core/scene/Component.h"
#include "engine/terrain/TerrainClassIDs.h"

namespace Orvex
{
class Tree : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(Tree, Orvex::Component, kTreeClassIDValue)
public:
    Tree(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    int QueryWantedMessages() override;

    void OnWillRenderObject();
};

} // namespace Orvex
