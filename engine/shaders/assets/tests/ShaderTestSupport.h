#pragma once

// A real off-screen OpenGL ES 2.0 device, a persistent manager over a data
// home and the shader module's hooks, for tests of shader and material assets.

#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::shader_test
{
// Magenta: what the error shader draws.
extern const char* const kErrorShaderText;
// _Color times the centre texel of _MainTex, through a GLSL program.
extern const char* const kColorTextureShaderText;

class ShaderAssetTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Shader* MakeShader(const std::string& text);
    Material* MakeMaterial(Shader* shader);
    // Writes the error shader into the built-in resources and fetches it.
    Shader* InstallErrorShader();
    std::vector<int> ReadPixel(int x, int y) const;
    void ClearScreen();
    void DrawQuad();
    const std::string& Folder() const { return m_Home.Path(); }

    engine_test::ScopedDataHome m_Home;
    engine_test::HeadlessGfxDevice m_Gfx;
};

} // namespace Orvex::shader_test
