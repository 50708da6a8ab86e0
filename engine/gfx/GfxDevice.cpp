/*
 * Implements what the OpenGL ES devices share and holds the pointer to the process's current
 * device. Much of the class forwards: texture combiners go to the shader language's hooks, native
 * texture names to a shared map, and GPU skinning to the info object itself. The constructor takes
 * the built-in texture records from the hooks and then resets the common state, so the hooks have
 * to be filled before a device is made for those records to exist.
 */
#include "engine/gfx/GfxDevice.h"

#include "engine/base/Log.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/HostServices.h"
#include "engine/gfx/internal/GpuProgramFactory.h"
#include "engine/gfx/internal/NativeTextureMap.h"

#include <atomic>

namespace Orvex
{
namespace
{

// Not owned: SetGfxDevice only stores the pointer, and replacing it deletes nothing.
GfxDevice* g_Device = nullptr;
// fetch_add returns the value before the addition and the callers add one, so the first texture ID
// is 11 and the first compute buffer ID is 1.
std::atomic<int32_t> g_TextureIdCounter{10};
std::atomic<int32_t> g_ComputeBufferIdCounter{0};

void ReportNoRecording()
{
    ErrorString("GfxDevice does not support recording");
}

} // namespace

// Triangles or lines that a draw of `count` indices yields, with incomplete ones dropped: 11
// indices make 3 triangles as a list and 9 as a strip. An unknown topology counts as 0.
int GetPrimitiveCount(int count, int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
        return count / 3;
    case kPrimitiveTriangleStrip:
        return count - 2;
    case kPrimitiveQuads:
        // Dividing first drops an incomplete quad: 10 vertices give 2 quads and so 4 triangles,
        // where 10 * 2 / 4 would give 5.
        return count / 4 * 2;
    case kPrimitiveLines:
        return count / 2;
    case kPrimitiveLineStrip:
        return count - 1;
    case kPrimitivePoints:
        return count;
    default:
        return 0;
    }
}

// Built at the first call, so it can be used during static initialisation. The reference is
// writable, and the language fills the table in place.
ShaderLanguageHooks& GetShaderLanguageHooks()
{
    static ShaderLanguageHooks hooks;
    return hooks;
}

GfxDevice::GfxDevice()
{
    const ShaderLanguageHooks& hooks = GetShaderLanguageHooks();
    // Both hooks are needed, otherwise records would be made that the destructor could not give
    // back. Without them the records stay null.
    if (hooks.createTextureRecord != nullptr && hooks.destroyTextureRecord != nullptr)
    {
        for (void*& record : m_BuiltinTextureRecords)
            record = hooks.createTextureRecord();
        // Kept by the device so that the destructor uses the function that belongs to these
        // records, even if the table has changed since.
        m_DestroyTextureRecord = hooks.destroyTextureRecord;
    }
    ResetCommonState();
}

GfxDevice::~GfxDevice()
{
    if (m_DestroyTextureRecord != nullptr)
        for (void* record : m_BuiltinTextureRecords)
            m_DestroyTextureRecord(record);
}

TextureCombinersHandle GfxDevice::CreateTextureCombiners(int stageCount, const void* stages, const void* propertySheet,
                                                         bool hasVertexColorOrLighting, bool separateSpecular)
{
    // The combiner calls look the hook up each time, so a table filled after the device was made
    // still takes effect here.
    const auto create = GetShaderLanguageHooks().createTextureCombiners;
    return create != nullptr ? create(stageCount, stages, propertySheet, hasVertexColorOrLighting, separateSpecular)
                             : 0;
}

void GfxDevice::DeleteTextureCombiners(TextureCombinersHandle& combiners)
{
    const auto destroy = GetShaderLanguageHooks().deleteTextureCombiners;
    if (combiners != 0 && destroy != nullptr)
        destroy(combiners);
    // Cleared even when no hook ran, so a second delete of the same handle does nothing.
    combiners = 0;
}

void GfxDevice::SetTextureCombiners(TextureCombinersHandle combiners, const void* propertySheet)
{
    const auto set = GetShaderLanguageHooks().setTextureCombiners;
    if (combiners != 0 && set != nullptr)
        set(combiners, propertySheet);
}

void GfxDevice::ResetCommonState()
{
    m_Stats.ResetCounters();
    m_SavedStats.ResetCounters();
    m_InsideFrame = false;
    m_IsRecording = false;
    m_IsThreadable = false;
    m_InvertProjectionMatrix = false;
    m_BackBufferDepthFormat = 0;
    // GetBuiltinParamIndices dereferences these without a check, so each stage has to point at a
    // table even before a program is bound.
    for (auto& indices : m_BuiltinParamIndices)
        indices = &m_DefaultBuiltinParamIndices;
}

void GfxDevice::SetInvertProjectionMatrix(bool enable)
{
    // The negation below is a toggle, so a repeated call with the same value would undo the flip.
    if (enable == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = enable;
    // Read, changed and written back whole, so that only x changes and the other components keep
    // their values.
    Vector4f projectionParams = m_BuiltinParamValues.GetVector(kBuiltinProjectionParams);
    projectionParams.x = enable ? -1.0f : 1.0f;
    m_BuiltinParamValues.SetVector(kBuiltinProjectionParams, projectionParams);
    Matrix4x4f& projection = m_BuiltinParamValues.GetWritableMatrix(kBuiltinMatrixProjection);
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

void GfxDevice::RecordSetBlendState()
{
    ReportNoRecording();
}

void GfxDevice::RecordSetMaterial()
{
    ReportNoRecording();
}

void GfxDevice::RecordSetColor()
{
    ReportNoRecording();
}

void GfxDevice::RecordEnableFog()
{
    ReportNoRecording();
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType)
{
    SetWorldMatrix(matrix);
    // The low two bits are the mode and the third is the flag: type 5 (binary 101) gives mode 1
    // with an odd negative scale.
    SetNormalizationBackface(transformType & 3, (transformType & 4) != 0);
}

void GfxDevice::SetMaterialProperties(const CustomPropertyBlock& block)
{
    m_MaterialProperties = block.GetProperties();
    m_MaterialPropertyValues = block.GetValues();
}

GpuProgram* GfxDevice::CreateGpuProgram(const char* source, CreateGpuProgramOutput& output)
{
    return CreateGpuProgramFromText(source, output);
}

void GfxDevice::SetShadersMainThread()
{
    if (m_IsThreadable)
        ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

void GfxDevice::DestroySubProgram(GpuProgram* program)
{
    delete program;
}

void GfxDevice::DestroyGpuProgramParameters(GpuProgramParameters* parameters)
{
    delete parameters;
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    const int maximum = GetGraphicsCaps().maxRenderTextureSize;
    // The limit itself is allowed, and each side is checked on its own, not the area.
    return width <= maximum && height <= maximum;
}

TextureID GfxDevice::CreateTextureID()
{
    return g_TextureIdCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

void GfxDevice::RegisterNativeTexture(TextureID texture, uint32_t glName)
{
    RegisterNativeTextureName(texture, glName);
}

void GfxDevice::GetDefaultTextureSettings(int outSettings[2]) const
{
    outSettings[0] = 1;
    outSettings[1] = 1;
}

int64_t GfxDevice::GetTextureMemoryBytes(TextureID texture) const
{
    const auto it = m_TextureMemory.find(texture);
    return it != m_TextureMemory.end() ? it->second : 0;
}

void GfxDevice::ReportTextureMemoryFree(TextureID texture)
{
    m_TextureMemory.erase(texture);
}

void GfxDevice::ReportTextureMemoryAlloc(TextureID texture, int64_t bytes)
{
    // Replaces the earlier figure and does not add to it: reports of 4096 and then 1024 bytes
    // leave 1024.
    m_TextureMemory[texture] = bytes;
}

uint32_t GfxDevice::GetNativeTextureID(TextureID texture)
{
    return FindNativeTextureName(texture);
}

void GfxDevice::InsertCustomMarker(int eventId)
{
    InvokePluginRenderEvent(eventId);
}

int GfxDevice::CreateComputeBufferID()
{
    return g_ComputeBufferIdCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

Matrix4x4f CalculateDeviceProjectionMatrix(const Matrix4x4f& matrix, bool usesOpenGLConventions, bool invertY)
{
    // invertY has no effect in this case.
    if (usesOpenGLConventions)
        return matrix;
    Matrix4x4f result = matrix;
    if (invertY)
        for (int index : {1, 5, 9, 13})
            result[index] = -result[index];
    for (int column = 0; column < 4; ++column)
        result[column * 4 + 2] = 0.5f * result[column * 4 + 2] + 0.5f * result[column * 4 + 3];
    return result;
}

GfxDevice* GetGfxDevice()
{
    return g_Device;
}

// Gives the same pointer as GetGfxDevice.
GfxDevice* GetRealGfxDevice()
{
    return g_Device;
}

void SetGfxDevice(GfxDevice* device)
{
    g_Device = device;
}

bool IsGfxDevice()
{
    return g_Device != nullptr;
}

void GfxDevice::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    delete info;
}

// The null check lets a renderer pass on what CreateGPUSkinningInfo returned, which is null in
// this base class. Source data and bone poses are handed over beforehand by the two calls below.
void GfxDevice::SkinOnGPU(GPUSkinningInfo* info, bool flushNow)
{
    if (info != nullptr)
        info->DoSkinning(flushNow);
}

void GfxDevice::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const void* skinData,
                                     bool forceUpload)
{
    if (info != nullptr)
        info->UpdateSourceData(vertexData, skinData, forceUpload);
}

void GfxDevice::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* boneMatrices)
{
    if (info != nullptr)
        info->UpdateSourceBones(boneCount, boneMatrices);
}

} // namespace Orvex
