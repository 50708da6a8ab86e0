#pragma once

// A fieldless stand-in for the build's graphics settings manager. The
// player registers it only so that loading the start-up managers finds a
// class for the graphics-settings entry of the data file and fills that
// manager slot; it reads and stores nothing. The shader system replaces it
// when it brings its own settings (such as always-included shaders).

#include "engine/core/managers/GameManager.h"

namespace Orvex
{
class GraphicsSettings : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, kGraphicsSettingsClassID)
public:
    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

} // namespace Orvex
