#pragma once

// GPU skinning on the OpenGL ES 3.0 device: a generated vertex program runs
// over the source vertices as points with rasterisation off, and transform
// feedback captures the skinned position, normal and tangent into stream 0
// of the destination GLES3VBO. Bone matrices reach the program as a uniform
// array, a uniform buffer or a float texture, chosen by bone count and the
// driver's limits. Programs are shared by shape; passes are queued and run
// together, ordered by program. Main thread only.

#include "engine/gfx/GPUSkinningInfo.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

namespace Orvex
{
enum TFMethodType
{
    kTFMethodUniform = 0,
    kTFMethodUniformBuffer = 1,
    kTFMethodTexture = 2,
};

// How bone matrices reach a skinning program: three vec4 (the first three
// matrix rows) per bone.
class TFMethod
{
public:
    explicit TFMethod(int methodType) : m_MethodType(methodType) {}
    virtual ~TFMethod() = default;
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    // Room for `count` floats, valid until UnmapBoneData.
    virtual float* MapBoneData(int count) = 0;
    virtual void UnmapBoneData() = 0;
    // `location`: the program's "bones" uniform, or its block index.
    virtual void BindBones(GLint location) = 0;
    virtual void EndPass() = 0;
    virtual bool SupportsBoneCount(int boneCount) const = 0;
    int GetMethodType() const { return m_MethodType; }

private:
    int m_MethodType;
};

// The method a bone count (a multiple of 8) gets under the current capabilities.
int ChooseTFMethodType(int boneCount);

// Program cache key: the 64 bits keep bone counts of 128 and more apart.
uint64_t GetSkinningProgramKey(uint32_t channelMask, int bonesPerVertex, int methodType, int boneCount);
std::string GenerateSkinningVertexShader(uint32_t channelMask, int bonesPerVertex, int methodType, int boneCount);

struct SkinningProgram
{
    uint64_t key;
    GLuint program;
    GLuint vertexShader;
    GLint bonesLocation;
    GLint vertexLocation;
    GLint normalLocation;
    GLint tangentLocation;
    GLint boneIndicesLocation;
    GLint boneWeightsLocation;
};

class TransformFeedbackSkinningInfo : public GPUSkinningInfo
{
public:
    TransformFeedbackSkinningInfo() = default;
    ~TransformFeedbackSkinningInfo() override;

    void UpdateSourceData(const void* vertexData, const void* skinData, bool forceUpload) override;
    void UpdateSourceBones(int boneCount, const Matrix4x4f* boneMatrices) override;
    void DoSkinning(bool flushNow) override;

    // 32-bit words per source vertex: the vertex, then the skin words.
    int GetSourceVertexWords() const;
    // -1 before the first UpdateSourceBones.
    int GetMethodType() const { return m_Method != nullptr ? m_Method->GetMethodType() : -1; }
    int GetBoneCount() const { return m_BoneCount; }
    GLuint GetVertexArray() const { return m_VertexArray; }
    const SkinningProgram* GetProgram() const { return m_Program; }
    GLuint GetSourceBuffer() const { return m_SourceBuffer; }

    // Runs one queued pass; the queue calls it.
    void RunSkinPass(GLuint transformFeedback);

private:
    bool EnsureSourceBuffer();
    void WriteBoneMatrices(int count, const Matrix4x4f* matrices);
    void EnsureSkinningProgram();

    GLuint m_SourceBuffer = 0;
    int32_t m_SourceBufferSize = 0;
    TFMethod* m_Method = nullptr;
    int32_t m_BoneCount = 0;
    GLuint m_VertexArray = 0;
    GLuint m_TransformFeedback = 0;
    const SkinningProgram* m_Program = nullptr;
};

// Runs every queued skinning pass.
void FlushSkinPasses();
int GetPendingSkinPassCount();
// Cached programs made for the current context.
size_t GetSkinningProgramCount();
// Deletes the cached programs and the shared fragment shader (the device goes).
void ReleaseSkinningPrograms();

} // namespace Orvex
