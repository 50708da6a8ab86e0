#pragma once

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/gles2/ImmediateModeGLES.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace Orvex
{
class GlslGpuProgramGLES;
class DynamicGLES2VBO;
class RenderSurfacesGLES;
class FixedFunctionProgramCache;

// Descriptors are compared byte for byte, as they are stored.
template <typename Descriptor>
struct DescriptorLess
{
    bool operator()(const Descriptor& a, const Descriptor& b) const
    {
        return std::memcmp(&a, &b, sizeof(Descriptor)) < 0;
    }
};

// The OpenGL ES device: keeps a shadow copy of every piece of OpenGL state
// it sets, so that a setter that changes nothing issues no OpenGL call, and
// turns transforms, lights, fog and per-draw properties into uniforms just
// before each draw. The 2.0 and 3.0 devices share it.
class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    enum
    {
        kMaxTextureUnits = 32,
        kMaxVertexLights = 4,
    };

    ~GfxDeviceGLES() override;

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool) override {}
    void SetBackBufferActive() override;

    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetUserBackfaceMode(bool enable) override;

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& outMatrix) override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
    const Matrix4x4f& GetViewMatrix() const override;
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Projection; }
    void SetNormalizationBackface(int mode, bool oddNegativeScale) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int outRect[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled == 1; }
    void GetScissorRect(int outRect[4]) const override;

    void SetTexture(int shaderStage, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void SetTextureUnits(int count, const TextureBindingData* bindings, const ColorRGBAf* colors,
                         const uint32_t* colorCombiners, const uint32_t* alphaCombiners) override;
    bool IsShaderActive(int) const override { return m_ActiveProgram != nullptr; }
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const ColorRGBAf& ambient) override;
    void EnableFog(const GfxFogParams& fog) override { m_FogParams = fog; }
    void DisableFog() override;

    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrameImpl() override;
    void FinishRendering() override;
    void BeforeDrawCall(bool immediateMode) override;
    bool IsPositionRequiredForTexGen(int unit) const override;
    bool IsNormalRequiredForTexGen(int unit) const override;
    bool IsPositionRequiredForTexGen() const override
    {
        return m_TexGenPositionMask != 0 && m_ActiveProgram == nullptr;
    }
    bool IsNormalRequiredForTexGen() const override { return m_TexGenNormalMask != 0 && m_ActiveProgram == nullptr; }
    void CleanupSharedBuffers() override;

    VBO* CreateVBO() override;
    DynamicVBO& GetDynamicVBO() override;
    void ImmediateBegin(int mode) override { m_Immediate.Begin(mode); }
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override { m_Immediate.SetNormal(x, y, z); }
    void ImmediateColor(float r, float g, float b, float a) override { m_Immediate.SetColor(r, g, b, a); }
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateEnd() override { m_Immediate.Draw(); }
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgbaOut) override;
    void DeleteTexture(TextureID texture) override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height, int format,
                         int mipCount, int levelsToSkip, int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int bytesPerFace, int size, int format, int mipCount,
                           int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth, int format,
                         int mipCount) override;

    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                int format, uint32_t flags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int depthFormat,
                                                uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    void SetRenderTargets(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth, int mipLevel = 0,
                          int face = -1) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase* surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override;
    void GrabIntoRenderTexture(RenderSurfaceBase* destination, int x, int y, int width, int height) override;
    bool ReadbackImage(const GfxImageView& image, int x, int y, int width, int height, int destX, int destY) override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    RenderSurfacesGLES& GetRenderSurfaces() { return *m_Surfaces; }
    FixedFunctionProgramCache& GetFixedFunctionPrograms() { return GetFixedFunctionCache(); }
    // Puts the saved viewport and scissor rectangle on the bound framebuffer.
    void ApplyViewportAndScissor();

    void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                              GpuProgramParameters* const params[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override;
    int GetFogVariantProgram(GpuProgram* program, int fogMode, GpuProgramParameters& params,
                             ChannelAssigns& channels) override;

    // The program the next draw uses (none for fixed-function passes).
    GlslGpuProgramGLES* GetActiveProgram() const { return m_ActiveProgram; }
    int GetActiveTextureUnit() const { return m_ActiveTextureUnit; }
    // glActiveTexture unless the unit is active already.
    void ActivateTextureUnit(int unit);
    // Code outside the texture slots bound a texture on the unit.
    void ForgetTextureUnitBinding(int unit);
    float GetAlphaRef() const { return m_AlphaRef; }
    int GetNormalizationMode() const { return m_Normalization; }
    bool HasPendingMaterialProperties() const { return !m_MaterialProperties.empty(); }

protected:
    // Uniform blocks (the 3.0 device): the blocks of the program about to draw are bound, the
    // built-in matrices that live in a block are written there (true when the slot's block
    // takes it), and the changed blocks go up just before the draw.
    virtual void PrepareUniformBlocks(const GpuProgramParameters* params) { (void)params; }
    virtual bool WriteUniformBlockData(const BuiltinParameterSlot& slot, const void* data, int bytes)
    {
        (void)slot, (void)data, (void)bytes;
        return false;
    }
    virtual void FlushUniformBlocks() {}
    virtual bool UsesUniformBlocks() const { return false; }
    void UploadBuiltinMatrix(const BuiltinParameterSlot& slot, const Matrix4x4f& value);
    // The collected immediate-mode vertices, for the 3.0 device's own drawing of them.
    ImmediateModeGLES& GetImmediate() { return m_Immediate; }
    GfxDeviceGLES(int renderer, const char* creationMessage);

    // Binds the texture for an upload on unit 0 (making its OpenGL name when
    // it has none), after the upload synchronisation rule.
    void BindTextureForUpload(TextureID texture, int dimension);
    // The fixed-function program cache of this device kind.
    virtual FixedFunctionProgramCache& GetFixedFunctionCache();
    virtual int GetFixedFunctionGlslVersion() const { return 200; }

    // Render-target glue a device with its own render surfaces replaces:
    // bind what was selected before a clear or draw, whether the target
    // takes colour, whether viewport and scissor reach OpenGL at once, the
    // colour write mask the target allows, and the frame-end work.
    virtual void BindPendingRenderTargets();
    virtual bool ActiveTargetHasColor() const;
    virtual bool IsRenderTargetBound() const;
    virtual int EffectiveColorWriteMask(int mask) const { return mask; }
    virtual void EndFrameRenderTargets();
    // The next blend state is applied in full (a new target may refuse colour).
    void ForgetBlendState() { m_CurrentBlendState = nullptr; }
    // A clear of the whole target that leaves the draw state as it was set: of what a draw
    // uses, a clear obeys only the scissor and the write masks, and those are set for it and
    // put back. It can run between a draw's state and the draw.
    bool IsScissorKnownOff() const { return m_ScissorEnabled == 0; }
    void ClearKeepingDrawState(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil);

private:
    // No colour the device was given: the first real one always differs.
    static constexpr ColorRGBAf kUnsetColor = {-1.0f, -1.0f, -1.0f, -1.0f};

    struct TextureUnit
    {
        Matrix4x4f matrix;
        ColorRGBAf envColor;
        float unused;
        int32_t boundName;
        int32_t combColor;
        int32_t combAlpha;
        int32_t dimension;
        int32_t texGen;
        bool identityMatrix;
        bool projected;
        bool needsPosition;
        bool needsNormal;

        void Invalidate();
    };

    const DeviceDepthState* DefaultDepthState(bool write);
    void ApplyFrontFace();
    void SetTexGenBits(int unit);
    void ApplyBlendAlphaTest(int alphaTest, float alphaRef);
    void UploadPerDrawMatrices(const BuiltinShaderParamIndices& indices);
    void UploadTextureMatrices(const BuiltinShaderParamIndices& indices);
    void ApplyMaterialProperties();

    void ApplyFixedFunctionProgram();

    std::unique_ptr<RenderSurfacesGLES> m_Surfaces;
    ImmediateModeGLES m_Immediate;
    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;

    // Transforms.
    Matrix4x4f m_World;
    Matrix4x4f m_Projection;
    Matrix4x4f m_WorldView;
    uint32_t m_TransformDirty = 7;

    TextureUnit m_Textures[kMaxTextureUnits];
    int m_TextureUnitsInUse = 0;
    int m_FixedFunctionStages = 0; // stages of the last SetTextureUnits
    const BuiltinShaderParamIndices* m_FixedFunctionIndices = nullptr;
    const GpuProgramParameters* m_FixedFunctionParams = nullptr;

    GlslGpuProgramGLES* m_ActiveProgram = nullptr;
    GpuProgramParameters* m_ActiveParams = nullptr;
    std::vector<uint8_t> m_ActiveValues;
    int m_CurrentGlProgram = -1;

    int m_LightTypes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int m_ActiveLights = 0;
    float m_AlphaRef = -1.0f;
    uint8_t m_ColorMaterial = 255;
    bool m_Lighting = false;
    bool m_SeparateSpecular = false;
    int8_t m_AlphaFunc = -1;

    int m_Blending = -1;
    int m_SrcBlend = -1, m_DstBlend = -1, m_SrcBlendAlpha = -1, m_DstBlendAlpha = -1;
    int m_BlendOp = -1, m_BlendOpAlpha = -1;
    int m_Culling = -1;
    bool m_OddNegativeScale = false;
    bool m_UserBackface = false;
    int m_Normalization = -1;
    int m_ScissorEnabled = -1;
    ColorRGBAf m_FFDiffuse = kUnsetColor;
    ColorRGBAf m_FFAmbient = kUnsetColor;
    ColorRGBAf m_FFSpecular = kUnsetColor;
    ColorRGBAf m_FFEmissive = kUnsetColor;
    ColorRGBAf m_Ambient = kUnsetColor;
    float m_Shininess = -1.0f;
    float m_PolygonOffsetFactor = -1000.0f;
    float m_PolygonOffsetUnits = -1000.0f;
    int m_ColorWriteMask = -1;
    ColorRGBAf m_Color = kUnsetColor;
    int m_ActiveTextureUnit = -1;
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;
    int m_Viewport[4] = {0, 0, 0, 0};
    int m_ScissorRect[4] = {0, 0, 0, 0};
    // What the render targets re-apply when they bind a framebuffer.
    int m_SavedViewport[4] = {0, 0, 0, 0};
    int m_SavedScissor[4] = {0, 0, 0, 0};
    bool m_UploadSynchronised = false;

    std::map<GfxBlendState, std::unique_ptr<DeviceBlendState>, DescriptorLess<GfxBlendState>> m_BlendStates;
    std::map<GfxDepthState, std::unique_ptr<DeviceDepthState>, DescriptorLess<GfxDepthState>> m_DepthStates;
    std::map<GfxStencilState, std::unique_ptr<DeviceStencilState>, DescriptorLess<GfxStencilState>> m_StencilStates;
    std::map<GfxRasterState, std::unique_ptr<DeviceRasterState>, DescriptorLess<GfxRasterState>> m_RasterStates;
    const DeviceBlendState* m_CurrentBlendState = nullptr;
    const DeviceDepthState* m_CurrentDepthState = nullptr;
    const DeviceStencilState* m_CurrentStencilState = nullptr;
    const DeviceRasterState* m_CurrentRasterState = nullptr;
    int m_StencilRef = -1;
};

} // namespace Orvex
