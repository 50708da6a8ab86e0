#pragma once

// A material whose textures come from a procedural graph instead of
// imported images: the package and graph it uses, the graph's inputs with
// their values, its output textures, and what it hands to the generation
// queue and to packing.

#include "engine/base/Mutex.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/procedural/ProceduralMaterialManager.h"
#include "engine/shaders/procedural/objects/SubstanceArchive.h"
#include "engine/shaders/procedural/objects/SubstanceInput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class ProceduralTexture;

// The linked binary several packed materials share, with the engine handle over it.
struct LinkedSubstanceData
{
    uint8_t* buffer = nullptr; // 32-byte aligned; the package's when materials keep it there
    void* engineHandle = nullptr;
    int32_t referenceCount = 0;
    bool packageOwned = false; // the package frees the buffer
};

struct ImageInputBuffer
{
    Texture2D* source = nullptr;
    void* convertedImage = nullptr; // the generation worker's
    uint8_t* block = nullptr;       // 24 zeroed bytes
    uint8_t* pixels = nullptr;      // the generation worker's
};

class ProceduralMaterial : public Material, public QueuedProceduralMaterial
{
    ORVEX_OBJECT_CLASS(ProceduralMaterial, Material, kProceduralMaterialClassID)
public:
    enum MaterialFlags : uint32_t
    {
        kUnusedStoredFlag = 0x1,
        kCloneOutputs = 0x8,
        kConstantSizeAndSeed = 0x20,
        kLinkedDataInPackage = 0x80,
        kBroken = kGenerationFailed,
        kKeepReadableCopy = 0x1000,
        kInputsChanged = 0x10000,
    };

    ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static ProceduralMaterial* Create(AwakeFromLoadMode mode, MemoryLabel label = kMemSubstance);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void ThreadAwake() override;

    // The queue's view.
    bool HasGeneratorHandle() const override;
    void ApplyInputValue(const std::string& name, const ProceduralInputValue& value) override;
    void UpdateAnimation(float time) override { UpdateTimeInput(time); }

    SubstanceInput* FindInput(const std::string& name);
    void SetInputValue(const std::string& name, const SubstanceValue& value);
    void QueueInputValue(const std::string& name, const float scalars[4]);
    void UpdateTimeInput(float now);
    void RequestRebuild();
    void RebuildTextures();
    void ReleaseLinkedData();
    void ResolveReferences(bool threadSafe);
    void FixAlphaSources();
    bool IsBroken() const { return (m_Flags & kBroken) != 0; }

    LinkedSubstanceData* GetLinkedData() const { return static_cast<LinkedSubstanceData*>(m_Linked); }
    void TakeLinkedData(LinkedSubstanceData* data);
    SubstanceArchive* GetResolvedPackage() const { return m_Package; }
    const std::vector<ProceduralTexture*>& GetResolvedTextures() const { return m_ResolvedTextures; }
    const std::vector<ImageInputBuffer>& GetImageInputBuffers() const { return m_ImageInputs; }
    float GetLastAnimationTime() const { return m_LastAnimationTime; }
    void SetLastAnimationTime(float time) { m_LastAnimationTime = time; }

    PPtr<SubstanceArchive> m_SubstancePackage;
    std::string m_PrototypeName;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<SubstanceInput> m_Inputs;
    uint8_t m_Hash[16] = {};
    int32_t m_AnimationUpdateRate = 42;

protected:
    Material* CloneForInstance() const override;

private:
    void FreeImageInputs();

    SubstanceArchive* m_Package = nullptr;
    void* m_Linked = nullptr; // LinkedSubstanceData, mirrored in m_SharedGeneratorData
    std::vector<ProceduralTexture*> m_ResolvedTextures;
    std::vector<ImageInputBuffer> m_ImageInputs;
    float m_LastAnimationTime = 0;
};

// Input values are read and written under this one recursive lock (setting, queueing, packing).
Mutex& GetProceduralInputMutex();

} // namespace Orvex
