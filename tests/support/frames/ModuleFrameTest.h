#pragma once

// A frame test of a module above the renderer: the texture, shader, render
// and mesh modules run over a headless OpenGL ES device of the frame's size
// (the test fails where none can be made); objects and assets made
// through the fixture go away after each test.

#include "engine/core/object/Object.h"
#include "engine/core/scene/GameObject.h"
#include "engine/gfx/GfxDevice.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"
#include "tools/imagecompare/ImageCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
class Camera;
}

namespace Orvex::engine_test
{
// The device's current target read back, rows top first.
RgbaImage ReadFrameTopDown(int width, int height);

class ModuleFrameTest : public ::testing::Test
{
protected:
    ModuleFrameTest(int width, int height) : m_Width(width), m_Height(height) {}

    void SetUp() override;
    void TearDown() override;
    // The modules of the test above the mesh module, started after it and shut down before it.
    virtual void StartModules() {}
    virtual void ShutdownModules() {}

    template <class T>
    T* Asset(MemoryLabel label)
    {
        T* asset = ProduceObject<T>(label);
        m_Assets.push_back(asset);
        return asset;
    }

    // A camera at position looking along +z that clears to opaque black.
    Camera& AddBlackCamera(const Vector3f& position);
    // Renders every camera and reads the frame back, rows top first; the
    // frame's counters stay in m_Stats.
    RgbaImage DrawFrame();
    // Stores the frame in frameFolder and compares it with the reference of that name.
    void ExpectMatchesReference(const RgbaImage& frame, const std::string& referenceFolder,
                                const std::string& frameFolder, const std::string& name, int tolerance,
                                std::size_t strayPixels = 0);

    const int m_Width;
    const int m_Height;
    ScopedDataHome m_Home;
    HeadlessGfxDevice m_Gfx;
    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
    GfxDeviceStats::Counters m_Stats;
};

} // namespace Orvex::engine_test
