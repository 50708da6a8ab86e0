#pragma once

// The graphics-wide settings of the build, loaded with the start-up
// managers. It stores nothing of its own until the shader system adds its
// lists of always-included shaders.

#include "engine/core/GameManager.h"

class GraphicsSettings : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, kGraphicsSettingsClassID)
public:
    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
