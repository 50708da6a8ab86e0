#pragma once

#include "engine/base/math/Matrix4x4.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/ShaderLanguageHooks.h"
#include "engine/gfx/TextureFormatServices.h"
#include "engine/gfx/internal/GfxDeviceStats.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/CustomPropertyBlock.h"

#include <cstdint>
#include <unordered_map>

namespace Orvex
{
class GpuProgram;
class GpuProgramParameters;
class GPUSkinningInfo;
class ChannelAssigns;
class VBO;
class DynamicVBO;
struct CreateGpuProgramOutput;
struct SkinMeshInfo;

// Indices one dynamic batch holds at most.
constexpr uint32_t kMaxDynamicBatchIndices = 49152;

// Everything in the engine that draws talks to the one current device
// through this interface. The base holds the state every device shares and
// the operations both OpenGL ES devices implement the same way.
class GfxDevice
{
public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Forget every cached OpenGL state and re-apply the defaults.
    virtual void InvalidateState() = 0;
    virtual void SetBackBufferActive() { InvalidateState(); }
    // After code outside the device touched OpenGL.
    virtual void InvalidateStateAndReset() { InvalidateState(); }
    virtual void SetMaxBufferedFrames(int frames) { m_MaxBufferedFrames = frames; }
    virtual void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) = 0;
    virtual void SetInvertProjectionMatrix(bool enable);

    virtual DeviceBlendState* CreateBlendState(const GfxBlendState& state) = 0;
    virtual DeviceDepthState* CreateDepthState(const GfxDepthState& state) = 0;
    virtual DeviceStencilState* CreateStencilState(const GfxStencilState& state) = 0;
    virtual DeviceRasterState* CreateRasterState(const GfxRasterState& state) = 0;
    virtual void RecordSetBlendState();
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool) {}
    virtual bool GetSRGBWrite() { return false; }
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual void SetWireframe(bool) {}
    virtual bool GetWireframe() const { return false; }

    // Transform type: bits 0-1 normalisation mode, bit 2 odd negative scale.
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual void GetWorldViewMatrix(Matrix4x4f& outMatrix) = 0;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const = 0;
    // Set per draw by the render loops: inline, not a call each.
    void SetInverseScale(float scale) { m_InverseScale = {0.0f, 0.0f, 0.0f, scale}; }
    virtual void SetNormalizationBackface(int mode, bool oddNegativeScale) = 0;
    virtual void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) = 0;
    virtual void RecordSetMaterial();
    virtual void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                             const ColorRGBAf& emissive, float shininess) = 0;
    virtual void RecordSetColor();
    virtual void SetColor(const ColorRGBAf& color) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int outRect[4]) const = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int outRect[4]) const = 0;
    // A pass's texture combiners (ShaderLanguageHooks.h): its stages and
    // property sheet are the shader language's records. Made, set and
    // deleted by the language through the table; none before it is filled.
    virtual TextureCombinersHandle CreateTextureCombiners(int stageCount, const void* stages, const void* propertySheet,
                                                          bool hasVertexColorOrLighting, bool separateSpecular);
    virtual void DeleteTextureCombiners(TextureCombinersHandle& combiners);
    virtual void SetTextureCombiners(TextureCombinersHandle combiners, const void* propertySheet);

    virtual void SetTexture(int shaderStage, int unit, int samplerUnit, TextureID texture, int dimension,
                            float mipBias) = 0;
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                  bool hasMipMaps) = 0;
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) = 0;
    // The texture stages of a pass without programs: per unit its binding,
    // constant colour and colour and alpha combiner words.
    virtual void SetTextureUnits(int count, const TextureBindingData* bindings, const ColorRGBAf* colors,
                                 const uint32_t* colorCombiners, const uint32_t* alphaCombiners) = 0;
    virtual void SetTextureName(TextureID, const char*) {}
    // Takes a copy of a renderer's per-draw properties for the next draw.
    virtual void SetMaterialProperties(const CustomPropertyBlock& block);
    virtual GpuProgram* CreateGpuProgram(const char* source, CreateGpuProgramOutput& output);
    virtual void SetShadersMainThread();
    virtual bool IsShaderActive(int shaderStage) const = 0;
    virtual void DestroySubProgram(GpuProgram* program);
    virtual void DestroyGpuProgramParameters(GpuProgramParameters* parameters);
    virtual void SetConstantBufferInfo(int, int) {}
    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const GfxVertexLight& data) = 0;
    virtual void SetAmbient(const ColorRGBAf& ambient) = 0;
    virtual void RecordEnableFog();
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void SetSurfaceMipBias(float) {}
    // Atomic: textures may be created on the loading thread.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID) {}
    virtual int GetTextureFormatForUpload(int format) const { return format; }
    virtual void RegisterNativeTexture(TextureID texture, uint32_t glName);
    virtual void GetDefaultTextureSettings(int outSettings[2]) const;
    virtual void SetTextureEnvironment() {}

    // Texture uploads: levels follow each other in `data`, largest first.
    // Colour space 1 or 2 selects the sRGB formats.
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                 int format, int mipCount, int levelsToSkip, int colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                        int height, int format, int colorSpace) = 0;
    // Faces in the order +X, -X, +Y, -Y, +Z, -Z, each `bytesPerFace` apart.
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int bytesPerFace, int size, int format,
                                   int mipCount, int colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth, int format,
                                 int mipCount) = 0;
    // Bytes of GPU memory last reported for a texture (0 none).
    int64_t GetTextureMemoryBytes(TextureID texture) const;

    // Render targets. Surfaces are made, selected and destroyed only here.
    virtual RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                        int dimension, int format, uint32_t flags) = 0;
    virtual RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                        int depthFormat, uint32_t flags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceBase*& surface) = 0;
    virtual void SetRenderTargets(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                  int mipLevel = 0, int face = -1) = 0;
    // The flags of a render texture's activation are the device's to use; these devices bind without them.
    virtual void SetRenderTargetsWithFlags(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                           int mipLevel, int face, uint32_t /*flags*/)
    {
        SetRenderTargets(count, colors, depth, mipLevel, face);
    }
    virtual void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) = 0;
    virtual void DiscardContents(RenderSurfaceBase* surface) = 0;
    virtual void ResolveDepthIntoTexture(RenderSurfaceBase* /*color*/, RenderSurfaceBase* /*depth*/) {}
    virtual void SetSurfaceFlags(RenderSurfaceBase* /*surface*/) {}
    // Copies the current target's depth into the depth surface (OpenGL ES 3.0 only).
    virtual void ResolveDepth(RenderSurfaceBase* /*color*/, RenderSurfaceBase* /*depth*/) {}
    virtual RenderSurfaceBase* GetActiveRenderColorSurface(int index) = 0;
    virtual RenderSurfaceBase* GetActiveRenderDepthSurface() = 0;
    // The display's surfaces: each device publishes its own at creation; the display layer may replace them.
    virtual RenderSurfaceBase* GetBackBufferColorSurface() { return m_BackBufferColorSurface; }
    virtual RenderSurfaceBase* GetBackBufferDepthSurface() { return m_BackBufferDepthSurface; }
    virtual void SetBackBufferColorSurface(RenderSurfaceBase* surface) { m_BackBufferColorSurface = surface; }
    virtual void SetBackBufferDepthSurface(RenderSurfaceBase* surface) { m_BackBufferDepthSurface = surface; }
    // Copies a rectangle of the active target into the surface's texture.
    virtual void GrabIntoRenderTexture(RenderSurfaceBase* destination, int x, int y, int width, int height) = 0;
    // Reads a rectangle of the active target into `image` at (destX, destY).
    virtual bool ReadbackImage(const GfxImageView& image, int x, int y, int width, int height, int destX,
                               int destY) = 0;

    virtual bool IsReadyToBeginFrame() { return true; }
    virtual void BeginFrame() { m_InsideFrame = true; }
    virtual void EndFrame() { m_InsideFrame = false; }
    virtual void PresentFrameImpl() {}
    virtual void PresentFrame() { PresentFrameImpl(); }
    virtual bool IsValidState() { return true; }
    virtual bool HandleInvalidState() { return true; }
    virtual void InsertCPUFence() {}
    virtual void FinishRendering() {}
    virtual int GetSkinningJobCount() const { return 0; }
    virtual bool IsThreadedSkinningEnabled() const { return false; }
    virtual void ReleaseSharedVertexData() {}
    virtual void PushEventMarker(const char*) {}
    virtual void PopEventMarker() {}

    // Vertex buffers. Every live one is in the device's registry.
    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo);
    virtual DynamicVBO& GetDynamicVBO() = 0;
    VBO* GetVBORegistry() const { return m_VBORegistry; }

    // Immediate mode: a few vertices at a time, drawn at ImmediateEnd.
    // Modes: 0 triangles, 1 triangle strip, 2 quads, 3 lines.
    virtual void ImmediateBegin(int mode) = 0;
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateEnd() = 0;
    // Kind 0 a cube, 1 a sphere-like dodecahedron around (x, y, z).
    void ImmediateShape(float x, float y, float z, float size, int kind);
    // RGBA bytes of a rectangle of the current framebuffer, bottom row first.
    virtual bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgbaOut) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;

    // Batching: one batch of each kind at a time, main thread only.
    void BeginDynamicBatching(const ChannelAssigns& channels, int topology);
    // Appends `indexCount` indices read at `indexByteOffset` of `indices`.
    int DynamicBatchMesh(uint32_t firstVertex, uint32_t vertexCount, uint32_t indexByteOffset, const uint16_t* indices,
                         uint32_t indexCount);
    void EndDynamicBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType);
    bool BeginStaticBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t vertexCount,
                             uint32_t indexCount, int topology);
    int StaticBatchMesh(const Matrix4x4f& matrix, const struct BatchVertexSource& vertices, uint32_t firstVertex,
                        uint32_t vertexCount, uint32_t indexByteOffset, const uint16_t* indices, uint32_t indexCount);
    // A sprite's vertices, transformed by `matrix`, and its indices (each
    // below vertexCount) into the static batch's chunk.
    int DynamicBatchSprite(const Matrix4x4f& matrix, const void* sprite, uint32_t vertexCount, const uint16_t* indices,
                           uint32_t indexCount);
    void EndStaticBatching(int transformType);
    // What the open static batch holds so far (vertices in the batch layout, `stride` bytes each), for a caller
    // that keeps it to draw again; false when no batch is open.
    bool GetStaticBatchContents(const uint8_t*& vertices, uint32_t& vertexCount, uint32_t& stride,
                                const uint16_t*& indices, uint32_t& indexCount, int& meshCount) const;
    // Draws contents kept from an earlier static batch of the same channels and topology as that batch's
    // EndStaticBatching drew them.
    void DrawKeptStaticBatch(const ChannelAssigns& channels, uint32_t channelMask, int topology,
                             const uint8_t* vertices, uint32_t vertexCount, const uint16_t* indices,
                             uint32_t indexCount, int meshCount, int transformType);
    void AddBatchingStats(int triangles, int vertices, int objects);

    // CPU skinning on the job workers.
    void BeginSkinning(int count);
    bool SkinMesh(const SkinMeshInfo& info, VBO* vbo);
    void EndSkinning();

    // GPU skinning; null where the device has none. The other four accept null.
    virtual GPUSkinningInfo* CreateGPUSkinningInfo() { return nullptr; }
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info);
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool flushNow);
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const void* skinData,
                                      bool forceUpload);
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* boneMatrices);

    // What the next draw draws; the fixed-function programs read it.
    void SetNextDrawTopology(int topology) { m_NextDrawTopology = topology; }
    void SetNextDrawVertexColor(bool fromChannel) { m_NextDrawVertexColor = fromChannel; }
    int GetNextDrawTopology() const { return m_NextDrawTopology; }
    bool GetNextDrawVertexColor() const { return m_NextDrawVertexColor; }

    virtual void BeforeDrawCall(bool immediateMode) = 0;
    virtual void AfterDrawCall() {}
    virtual bool IsPositionRequiredForTexGen(int unit) const = 0;
    virtual bool IsNormalRequiredForTexGen(int unit) const = 0;
    virtual bool IsPositionRequiredForTexGen() const = 0;
    virtual bool IsNormalRequiredForTexGen() const = 0;
    virtual void SetNormalMatrixDirty() {}

    virtual void ResetFrameStats() { m_Stats.ResetCounters(); }
    virtual void BeginFrameStats() { m_Stats.BeginFrame(); }
    virtual void EndFrameStats() { m_Stats.EndFrame(); }
    virtual void SaveStats() { m_SavedStats.CopyCountersFrom(m_Stats); }
    virtual void RestoreStats() { m_Stats.CopyCountersFrom(m_SavedStats); }
    virtual void SetStatsEnabled(bool) {}
    // The OpenGL context's objects must be given up and made again.
    virtual void CleanupSharedBuffers() {}
    virtual int GetDefaultRTFormat() const { return 0; }
    virtual int GetDefaultHDRRTFormat() const { return 2; }
    // The GPU memory of a texture changed (the memory profiler's record).
    void ReportTextureMemoryFree(TextureID texture);
    void ReportTextureMemoryAlloc(TextureID texture, int64_t bytes);
    virtual void* GetNativeGfxDevice() { return nullptr; }
    virtual intptr_t GetNativeTexturePointer(TextureID) { return 0; }
    virtual uint32_t GetNativeTextureID(TextureID texture);
    virtual void InsertCustomMarker(int eventId);
    virtual int CreateComputeBufferID();
    // Compute buffers: the OpenGL ES devices keep the identity and move no data.
    virtual void UnregisterComputeBuffer(int) {}
    virtual void SetComputeBufferData(int, const void*, size_t) {}
    virtual void GetComputeBufferData(int, void*, size_t) {}
    virtual void CopyComputeBufferCount(int, int, uint32_t) {}
    virtual void SetRandomWriteTargetTexture(int, TextureID) {}
    virtual void SetRandomWriteTargetBuffer(int, int) {}
    virtual void ClearRandomWriteTargets() {}
    virtual void* CreateComputeProgram(const uint8_t*, size_t) { return nullptr; }
    virtual void DestroyComputeProgram(void*&) {}
    virtual void CreateComputeConstantBuffers(int, const uint32_t*, int*) {}
    virtual void DestroyComputeConstantBuffers(int, int*) {}
    virtual void CreateComputeBuffer(int, int, int, uint32_t) {}
    virtual void DestroyComputeBuffer(int) {}
    virtual void UpdateComputeConstantBuffers(int, const int*, uint32_t, int, const uint8_t*, const int*) {}
    virtual void UpdateComputeResources(int, const int*, int, const int*, int, const int*) {}
    virtual void DispatchComputeProgram(void*, int, int, int) {}
    virtual void DrawNullGeometry(int, int, int) {}
    // False: neither OpenGL ES device draws with arguments from a buffer.
    virtual bool DrawProceduralIndirect(int, int, uint32_t) { return false; }
    virtual void SetStereoTarget(int) {}
    virtual int GetStereoTarget() const { return 0; }
    virtual void SetCameraStereoDepth(float) {}
    virtual void SetStereoConvergence(float) {}

    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    // The texture property value of built-in texture `index` ("white" ...
    // "orvex_RandomRotation16"); null outside 0-13 or when the language's
    // table was empty as the device was made.
    void* GetBuiltinTextureRecord(int index) const
    {
        return index >= 0 && index < kBuiltinTextureCount ? m_BuiltinTextureRecords[index] : nullptr;
    }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    const Vector4f& GetInverseScale() const { return m_InverseScale; }
    int GetRenderer() const { return m_Renderer; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsRecording() const { return m_IsRecording; }
    bool IsThreadable() const { return m_IsThreadable; }
    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetMaxBufferedFrames() const { return m_MaxBufferedFrames; }
    int GetBackBufferDepthFormat() const { return m_BackBufferDepthFormat; }
    void SetBackBufferDepthFormat(int format) { m_BackBufferDepthFormat = format; }
    const BuiltinShaderParamIndices& GetDefaultBuiltinParamIndices() const { return m_DefaultBuiltinParamIndices; }
    // Where the program bound to a stage reads its per-draw built-ins.
    const BuiltinShaderParamIndices& GetBuiltinParamIndices(int stage) const { return *m_BuiltinParamIndices[stage]; }

protected:
    void ResetCommonState();

    BuiltinShaderParamValues m_BuiltinParamValues;
    void* m_BuiltinTextureRecords[kBuiltinTextureCount] = {};
    void (*m_DestroyTextureRecord)(void* record) = nullptr; // of the table that made them
    Vector4f m_InverseScale;
    GfxFogParams m_FogParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    bool m_IsThreadable = false;
    const BuiltinShaderParamIndices* m_BuiltinParamIndices[kShaderStageCount] = {};
    BuiltinShaderParamIndices m_DefaultBuiltinParamIndices;
    CustomPropertyBlock::PropertyArray m_MaterialProperties{kMemDynamicArray};
    CustomPropertyBlock::ValueArray m_MaterialPropertyValues{kMemDynamicArray};
    bool m_InvertProjectionMatrix = false;
    int32_t m_Renderer = 0;
    bool m_UsesOpenGLTextureCoords = false;
    bool m_UsesHalfTexelOffset = false;
    int32_t m_MaxBufferedFrames = 1;
    int32_t m_BackBufferDepthFormat = 0;
    RenderSurfaceBase* m_BackBufferColorSurface = nullptr;
    RenderSurfaceBase* m_BackBufferDepthSurface = nullptr;
    VBO* m_VBORegistry = nullptr;
    int32_t m_NextDrawTopology = 0;
    bool m_NextDrawVertexColor = false;
    std::unordered_map<TextureID, int64_t> m_TextureMemory;
};

// Devices whose programs take prepared per-stage values.
class GfxThreadableDevice : public GfxDevice
{
public:
    virtual bool IsCombineModeSupported() const { return true; }
    // One entry per shader stage.
    virtual void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                      GpuProgramParameters* const params[kShaderStageCount],
                                      const uint8_t* const values[kShaderStageCount]) = 0;
    // The fog mode whose variant of the stage's program is ready, or 0.
    virtual int GetFogVariantProgram(GpuProgram* program, int fogMode, GpuProgramParameters& params,
                                     class ChannelAssigns& channels) = 0;
    virtual int GetGPUSkinningSupport() const { return 0; }
};

// A projection matrix as the device wants it. With OpenGL conventions it is
// unchanged; otherwise Y is flipped when asked and clip depth is mapped from
// [-w, w] to [0, w].
Matrix4x4f CalculateDeviceProjectionMatrix(const Matrix4x4f& matrix, bool usesOpenGLConventions, bool invertY);

// The one current device of the process.
GfxDevice* GetGfxDevice();
GfxDevice* GetRealGfxDevice();
void SetGfxDevice(GfxDevice* device);
bool IsGfxDevice();

// Builds the device for the current context's OpenGL ES version (3 or 2):
// fills the capabilities, constructs the device and makes it current.
// False (and no current device) for any other version.
bool CreateGraphicsDevice(int contextApiVersion);
// Destroys the current device.
void DestroyGraphicsDevice();

} // namespace Orvex
