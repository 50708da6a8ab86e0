#pragma once

#include "engine/base/DynamicArray.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/shaders/FastPropertyName.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
// Which vertex channel feeds which vertex input of a program.
class ChannelAssigns
{
public:
    enum
    {
        kTargetCount = 29,
        kTargetPosition = 1,
        kTargetColor = 2,
        kTargetNormal = 3,
        kTargetTexCoord0 = 5,
    };

    ChannelAssigns();
    void Bind(int channel, int target);
    void Unbind(int target);
    int GetSourceForTarget(int target) const { return m_SourceForTarget[target]; }
    uint32_t GetTargetMap() const { return m_TargetMap; }
    uint32_t GetSourceMap() const { return m_SourceMap; }
    bool IsDirectlyWired() const { return m_DirectlyWired; }
    // Every draw a batch list takes compares its pass's assigns: inline, a few words.
    bool operator==(const ChannelAssigns& other) const
    {
        return m_TargetMap == other.m_TargetMap && m_SourceMap == other.m_SourceMap &&
               std::memcmp(m_SourceForTarget, other.m_SourceForTarget, sizeof(m_SourceForTarget)) == 0;
    }

private:
    uint32_t m_TargetMap = 0;
    uint32_t m_SourceMap = 0;
    int8_t m_SourceForTarget[kTargetCount];
    bool m_DirectlyWired = true;
};

enum ShaderParamType
{
    kShaderParamFloat = 0,
    kShaderParamInt = 1,
    kShaderParamBool = 2,
};

// Ordinary properties a program reads, with the bytes their values take.
struct PropertyUsage
{
    std::vector<int32_t> names; // sorted
    int32_t totalSize = 0;

    void Add(int32_t name, int32_t size);
};

// The uniforms of one linked program (and fog variant): plain values, those
// inside uniform blocks, textures, buffers and the per-draw built-ins.
class GpuProgramParameters
{
public:
    struct ValueParameter
    {
        FastPropertyName name;
        int32_t location;
        int32_t arraySize;
        int32_t type; // ShaderParamType
        uint8_t rows; // 1 for scalars and vectors
        uint8_t columns;
    };
    struct TextureParameter
    {
        FastPropertyName name;
        int32_t index;
        int32_t samplerIndex;
        int32_t dimension;
    };
    struct BufferParameter
    {
        FastPropertyName name;
        int32_t index;
    };
    using ValueParameterArray = DynamicArray<ValueParameter>;
    struct ConstantBuffer
    {
        FastPropertyName name;
        ValueParameterArray valueParams{kMemShader};
        // Bytes; as wide as the driver's real limit (65,536 on Mesa).
        int32_t size = 0;
        int32_t bindIndex = 0;
    };

    enum
    {
        kPlainList = 0xFFFF,
        kVectorPackedSize = 16,
        kTexturePackedSize = 80,
        kBufferPackedSize = 4,
    };

    void AddValueParam(int location, int type, int columns, const char* name, int constantBuffer, PropertyUsage* usage);
    void AddMatrixParam(int location, const char* name, int rows, int columns, int constantBuffer,
                        PropertyUsage* usage);
    // A whole float array (rows 1) or matrix array (rows 4) under its base name.
    void AddArrayParam(int location, const char* name, int rows, int columns, int arraySize, PropertyUsage* usage);
    void AddTextureParam(const char* name, int index, int samplerIndex, int dimension, PropertyUsage* usage);
    void AddBufferParam(int index, const char* name, PropertyUsage* usage);
    void AddConstantBuffer(FastPropertyName name, int size, int bindIndex);

    // Sorts the value parameters by name and rebuilds the name index.
    void MakeReady();
    bool IsReady() const { return m_State == kReady; }

    // Null when absent; `outConstantBuffer` gets -1 for the plain list.
    const ValueParameter* FindParam(FastPropertyName name, int* outConstantBuffer = nullptr);
    const TextureParameter* FindTextureParam(FastPropertyName name, int dimension) const;

    const ValueParameterArray& GetValueParams() const { return m_ValueParams; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const DynamicArray<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    std::vector<ConstantBuffer>& GetConstantBuffers() { return m_ConstantBuffers; }
    const BuiltinShaderParamIndices& GetBuiltinParams() const { return m_BuiltinParams; }
    int GetValuesSize() const { return m_ValuesSize; }

    static int PackedSizeOf(const ValueParameter& param);

private:
    enum State
    {
        kChanged = 1,
        kReady = 2,
    };
    struct NameIndexEntry
    {
        int32_t name;
        uint32_t position; // constant buffer (0xFFFF plain) in the low 16 bits, index in the high 16
    };

    void AddValue(const ValueParameter& param, int constantBuffer, PropertyUsage* usage);

    ValueParameterArray m_ValueParams{kMemShader};
    DynamicArray<NameIndexEntry> m_NameIndex{kMemShader};
    std::vector<TextureParameter> m_TextureParams;
    DynamicArray<BufferParameter> m_BufferParams{kMemShader};
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinShaderParamIndices m_BuiltinParams;
    int32_t m_ValuesSize = 0;
    int32_t m_State = kChanged;
};

// What creating a program hands back to the shader code that asked for it.
struct CreateGpuProgramOutput
{
    int32_t programKind = 0;
    std::unique_ptr<GpuProgramParameters> parameters;
    std::vector<std::string> errors;
    std::unique_ptr<ChannelAssigns> channelAssigns;
    PropertyUsage* usage = nullptr; // optional
};

enum GpuProgramKind
{
    kGpuProgramNone = -1,
    kGpuProgramGLSL = 6,
};

class GpuProgram
{
public:
    virtual ~GpuProgram() = default;
    virtual void ApplyGpuProgram() {}
    virtual bool IsSupported() const { return !m_NotSupported; }
    int GetKind() const { return m_Kind; }
    // Shader code refuses a program it finds unusable (too many textures).
    void SetNotSupported() { m_NotSupported = true; }

protected:
    int32_t m_Kind = kGpuProgramNone;
    bool m_NotSupported = false;
    std::string m_Source;
};

// Whether the current device runs programs of this text's kind ("!!GLES",
// "!!GLES3" ...), without creating anything.
bool IsGpuProgramTextSupported(const char* text);

} // namespace Orvex
