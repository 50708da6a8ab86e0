#pragma once

#include "engine/core/object/Object.h"

namespace Orvex
{
// Base of the engine's settings and services that exist once.
class GameManager : public Object
{
    ORVEX_OBJECT_CLASS(GameManager, Object, kGameManagerClassID)
public:
    GameManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    // Clears every manager-table slot that still points here.
    ~GameManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Called on the network managers when the application quits and once per frame.
    virtual void NetworkOnApplicationQuit() {}
    virtual void NetworkUpdate() {}
};

// Base of the per-scene managers.
class LevelGameManager : public GameManager
{
    ORVEX_OBJECT_CLASS(LevelGameManager, GameManager, kLevelGameManagerClassID)
public:
    LevelGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    const char* GetName() const override { return Object::ClassIDToString(GetClassID()).c_str(); }
};

// Base of the process-wide managers.
class GlobalGameManager : public GameManager
{
    ORVEX_OBJECT_CLASS(GlobalGameManager, GameManager, kGlobalGameManagerClassID)
public:
    GlobalGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    const char* GetName() const override { return Object::ClassIDToString(GetClassID()).c_str(); }
};

} // namespace Orvex
