#pragma once

// A real off-screen OpenGL ES device (2.0 unless a test asks for 3.0) with
// the shader, texture, render and mesh modules, and helpers that build
// cameras and meshes in it.

#include "engine/core/scene/Component.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/shaders/assets/Material.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/StandInClass.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex::render_test
{
// Records the camera and renderer messages its game object receives as "<tag> <message>".
class RenderMessageRecorder : public Component
{
    ORVEX_OBJECT_CLASS(RenderMessageRecorder, Component, 229)
public:
    RenderMessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    static std::vector<std::string>& Received();

    std::string m_Tag;
    // When set, "OnWillRenderObject" also moves the game object there, as a script told about
    // its renderer may.
    std::optional<Vector3f> m_MoveOnWillRender;

private:
    void OnPreCull() { Record("OnPreCull"); }
    void OnWillRenderObject();
    void OnPreRender() { Record("OnPreRender"); }
    void OnPostRender() { Record("OnPostRender"); }
    void Record(const char* message) { Received().push_back(m_Tag + " " + message); }
};

// Moves its game object to m_MoveTo on "OnBecameVisible" (and handles nothing else, so that
// its renderer asks for no "OnWillRenderObject").
class BecameVisibleMover : public Component
{
    ORVEX_OBJECT_CLASS(BecameVisibleMover, Component, 230)
public:
    BecameVisibleMover(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    Vector3f m_MoveTo;

private:
    void OnBecameVisible();
};

// The animator component the skinned renderers look for; the animation module is a test double.
ORVEX_STAND_IN_CLASS(Animator, Component, kAnimatorClassID)

void RegisterRenderTestClasses();

// A shader of full-screen passes that write the expression `body` of the
// "_MainTex" colour `c`, e.g. "vec4(1.0 - c.rgb, 1.0)".
std::string FullScreenFilterShader(const char* name, const char* body, int passes = 1);

class RenderFrameTest : public testing::Test
{
protected:
    static constexpr int kSize = 64;
    void SetUp() override;
    void TearDown() override;
    // The OpenGL ES version of the device the frame tests draw on.
    virtual int ApiVersion() const { return 2; }

    Shader* MakeShader(const std::string& text);
    // One of the engine's own shader files (content/shaders); null, with a
    // test failure, when it cannot be read.
    Shader* MakeContentShader(const std::string& fileName);
    // An unlit material drawing the colour (components 0-1).
    Material* MakeColorMaterial(float r, float g, float b);
    // A material of FullScreenFilterShader passes.
    Material* MakeFilterMaterial(const char* name, const char* body, int passes = 1);
    Camera& MakeCamera(const char* name, const Vector3f& position, float depth);
    // `recordsMessages`: the box's game object carries a RenderMessageRecorder, so that culling
    // tells it "OnWillRenderObject".
    MeshRenderer& MakeBox(const char* name, const Vector3f& position, Material* material, bool recordsMessages = true);
    std::vector<int> ReadPixel(int x, int y) const;

    engine_test::ScopedDataHome m_Home;
    engine_test::HeadlessGfxDevice m_Gfx;
    std::vector<GameObject*> m_Objects;
};

} // namespace Orvex::render_test
