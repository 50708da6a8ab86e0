/*
 * Ties a procedural material's saved state to its textures, its package and the generation queue.
 * Loading turns stored instance IDs into raw pointers, either in ThreadAwake with thread-safe
 * lookups or in AwakeAfterLoad, and then passes the material to the manager. Input values are set
 * directly or wait in the manager's queue, and both routes share one recursive lock. The linked
 * generator data is reference counted between materials and must be released before new data is
 * taken. An instance shares its source's textures until its first rebuild request, which replaces
 * them with clones.
 */
#include "engine/shaders/procedural/objects/ProceduralMaterial.h"

#include "engine/base/MemoryManager.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/shaders/procedural/objects/ProceduralTexture.h"
#include "engine/shaders/procedural/objects/SubstanceKit.h"
#include "engine/shaders/procedural/objects/SubstancePacking.h"
#include "engine/textures/Texture2D.h"

#include <cstring>

namespace Orvex
{
namespace
{
constexpr int kBakedBehaviour = 3;
constexpr int kImageBlockSize = 24;

bool IsSizeOrSeed(const std::string& name)
{
    return name == "$outputsize" || name == "$randomseed";
}

Object* Lookup(int instanceID, bool threadSafe)
{
    if (instanceID == 0)
        return nullptr;
    return threadSafe ? InstanceIDToObjectThreadSafe(instanceID) : InstanceIDToObject(instanceID);
}

// Compares the exact class ID before the cast, so an ID that now names an object of another class
// gives null, just like a missing object.
template <class T>
T* LookupOfClass(int instanceID, bool threadSafe, int classID)
{
    Object* object = Lookup(instanceID, threadSafe);
    return object != nullptr && object->GetClassID() == classID ? static_cast<T*>(object) : nullptr;
}
} // namespace

Mutex& GetProceduralInputMutex()
{
    static Mutex mutex;
    return mutex;
}

// The batch is fixed at construction, so a later RaiseBatch does not move this material into the
// new batch.
ProceduralMaterial::ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode) : Material(label, mode)
{
    m_LoadingBehavior = 1;
    m_Batch = GetProceduralMaterialBatch();
}

// Where a manager exists, the caller must hold the global object mutex, because it is given up
// around the removal and taken back. The removal comes before the releases, as the worker may
// still be using the linked data and image buffers.
ProceduralMaterial::~ProceduralMaterial()
{
    if (ProceduralMaterialManager* manager = GetProceduralMaterialManager())
    {
        // The removal may wait for the generation worker, which may need the object mutex.
        Mutex& objects = GetGlobalObjectMutex();
        objects.Unlock();
        manager->RemoveMaterial(*this);
        objects.Lock();
    }
    ReleaseLinkedData();
    FreeImageInputs();
}

// Frees the block allocated in ResolveReferences and the worker's two buffers; the source texture
// is borrowed and stays untouched.
void ProceduralMaterial::FreeImageInputs()
{
    for (ImageInputBuffer& buffer : m_ImageInputs)
    {
        ORVEX_FREE(kMemSubstance, buffer.block);
        ORVEX_FREE(kMemSubstance, buffer.pixels);
        ORVEX_FREE(kMemSubstance, buffer.convertedImage);
    }
    m_ImageInputs.clear();
}

// The order of the calls is the stored field order, so moving one changes the data layout.
template <class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Flags, "m_Flags");
    // The change marker covers one save only; the unused bit never survives a read.
    m_Flags &= ~uint32_t(kInputsChanged);
    if constexpr (TransferFunction::kIsReading)
        m_Flags &= ~uint32_t(kUnusedStoredFlag);
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    // An empty prototype name falls back to the object's own name, which the base transfer has
    // already handled by this point.
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    // The enclosing Hash128 node exists in the type tree pass alone; other passes handle the same
    // 16 bytes as plain consecutive fields.
    if constexpr (TransferFunction::kIsTypeTree)
        transfer.BeginField("m_Hash", "Hash128", m_Hash, 0);
    static const char* const kByteNames[16] = {
        "bytes[0]", "bytes[1]", "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
        "bytes[8]", "bytes[9]", "bytes[10]", "bytes[11]", "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int i = 0; i < 16; ++i)
        transfer.Transfer(m_Hash[i], kByteNames[i]);
    if constexpr (TransferFunction::kIsTypeTree)
        transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(ProceduralMaterial)

ProceduralMaterial* ProceduralMaterial::Create(AwakeFromLoadMode mode, MemoryLabel label)
{
    auto* material =
        static_cast<ProceduralMaterial*>(ProduceObjectOfClass<ProceduralMaterial>(label, kCreateObjectDefault));
    material->AllocateAndAssignInstanceID();
    material->Reset();
    material->AwakeAfterLoad(mode);
    return material;
}

bool ProceduralMaterial::HasGeneratorHandle() const
{
    const LinkedSubstanceData* linked = GetLinkedData();
    return linked != nullptr && linked->engineHandle != nullptr;
}

// Adds a reference without dropping the one held before, so ReleaseLinkedData has to run first if
// data is already attached.
void ProceduralMaterial::TakeLinkedData(LinkedSubstanceData* data)
{
    m_Linked = data;
    m_SharedGeneratorData = data;
    if (data != nullptr)
        ++data->referenceCount;
}

void ProceduralMaterial::ApplyInputValue(const std::string& name, const ProceduralInputValue& value)
{
    SubstanceValue converted;
    std::memcpy(converted.scalar, value.components, sizeof(converted.scalar));
    converted.texture = PPtr<Texture2D>::FromInstanceID(value.texture);
    SetInputValue(name, converted);
}

// The result points into m_Inputs and is valid until that vector changes; callers here hold the
// input mutex while using it.
SubstanceInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.name == name)
            return &input;
    }
    return nullptr;
}

void ProceduralMaterial::SetInputValue(const std::string& name, const SubstanceValue& incoming)
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    // Clamping works on a copy and comes before the comparison, so a value that clamps to what is
    // already stored is no change. If 5 is clamped to a stored 1, no flag is set.
    SubstanceValue value = incoming;
    ClampSubstanceInputValue(*input, value);
    bool changed = false;
    if (input->type == kSubstanceInputTypeTexture)
    {
        if (input->value.texture.GetInstanceID() != value.texture.GetInstanceID())
            input->value.texture = value.texture;
        // Assigning a texture marks the input changed even when the ID is the same.
        changed = true;
    }
    else
    {
        // Compares and copies just the components the type uses: with a count of 2, the first 8
        // bytes matter and the other two floats keep their old contents. A count of 0 stores
        // nothing.
        const int count = SubstanceComponentCount(input->internalType);
        if (count != 0 && std::memcmp(input->value.scalar, value.scalar, sizeof(float) * count) != 0)
        {
            std::memcpy(input->value.scalar, value.scalar, sizeof(float) * count);
            changed = true;
        }
    }
    if (changed)
    {
        input->flags |= kSubstanceInputChanged;
        if (m_LoadingBehavior == 4 || m_LoadingBehavior == 5)
            m_Flags |= kInputsChanged;
    }
    // This runs even if the value did not differ. The flag is cleared first, so packing sees it
    // off and later changes to either input skip the relink. Packing happens with the input lock
    // still held, which is why that lock must be recursive.
    if ((m_Flags & kConstantSizeAndSeed) && IsSizeOrSeed(name))
    {
        // Those two were linked in as constants: a new value needs a new link.
        m_Flags &= ~uint32_t(kConstantSizeAndSeed);
        ReleaseLinkedData();
        std::vector<ProceduralMaterial*> single{this};
        PackSubstances(single);
    }
}

// Leaves m_Inputs unchanged: the value waits in the manager's queue until pending inputs are
// applied. Unknown names, and calls made while there is no manager, are dropped.
void ProceduralMaterial::QueueInputValue(const std::string& name, const float scalars[4])
{
    Mutex::AutoLock lock(GetProceduralInputMutex());
    if (FindInput(name) == nullptr)
        return;
    ProceduralMaterialManager* manager = GetProceduralMaterialManager();
    if (manager == nullptr)
        return;
    ProceduralInputValue value;
    std::memcpy(value.components, scalars, sizeof(value.components));
    manager->SetInputQueued(*this, name, value);
}

void ProceduralMaterial::UpdateTimeInput(float now)
{
    if (m_AnimationUpdateRate <= 0)
        return;
    // The rate is in milliseconds: at 42, with the last update at 1.0 s, a call at 1.03 returns
    // and one at 1.05 goes on. A clock that has jumped backwards also passes, otherwise animation
    // would stall until it caught up.
    if (!(now < m_LastAnimationTime || now > m_LastAnimationTime + float(m_AnimationUpdateRate / 1000.0)))
        return;
    m_LastAnimationTime = now;
    const float scalars[4] = {now, 0, 0, 0};
    QueueInputValue("$time", scalars);
    RequestRebuild();
}

// The first request on an instance gives it its own textures and returns without queueing
// generation here; RebuildTextures clears the flag, so later requests reach the queue.
void ProceduralMaterial::RequestRebuild()
{
    if (m_Flags & kCloneOutputs)
    {
        RebuildTextures();
        return;
    }
    if (ProceduralMaterialManager* manager = GetProceduralMaterialManager())
        manager->QueueGeneration(*this);
}

// Replaces each output with a clone made for this material. A source that can't be found leaves a
// zero ID, which ResolveReferences then reports as kBroken.
void ProceduralMaterial::RebuildTextures()
{
    m_Flags &= ~uint32_t(kCloneOutputs);
    for (PPtr<ProceduralTexture>& entry : m_Textures)
    {
        auto* source = LookupOfClass<ProceduralTexture>(entry.GetInstanceID(), false, kProceduralTextureClassID);
        ProceduralTexture* clone = source != nullptr ? source->CloneForMaterial(this) : nullptr;
        entry = PPtr<ProceduralTexture>::FromInstanceID(clone != nullptr ? clone->GetInstanceID() : 0);
    }
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputResend;
    // Must follow the cloning, since the resolved pointers still refer to the shared textures
    // until now.
    ResolveReferences(false);
    if (m_LoadingBehavior == 0 || m_LoadingBehavior == 5)
        m_Flags |= kGenerateRequested;
    if (ProceduralMaterialManager* manager = GetProceduralMaterialManager())
        manager->ApplyPendingInputs(*this);
}

// Drops this material's reference: a count of 3 becomes 2 and nothing is freed, while the last
// holder frees everything. The engine handle goes before the buffer it was built over, and a
// package-owned buffer is left to its package. Inputs are flagged for resending even if no data
// was attached.
void ProceduralMaterial::ReleaseLinkedData()
{
    LinkedSubstanceData* linked = GetLinkedData();
    if (linked != nullptr)
    {
        if (linked->referenceCount <= 1)
        {
            if (linked->engineHandle != nullptr)
                GetSubstanceKit().ReleaseEngineHandle(linked->engineHandle);
            if (!linked->packageOwned)
                ORVEX_FREE(kMemSubstance, linked->buffer);
            delete linked;
        }
        else
        {
            --linked->referenceCount;
        }
    }
    m_Linked = nullptr;
    m_SharedGeneratorData = nullptr;
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputResend;
}

// Stops at the first failure, so later entries may remain null or keep earlier pointers. It sets
// kBroken but does not clear it on success.
void ProceduralMaterial::ResolveReferences(bool threadSafe)
{
    if (m_Textures.empty())
    {
        m_Flags |= kBroken;
        return;
    }
    m_Package =
        LookupOfClass<SubstanceArchive>(m_SubstancePackage.GetInstanceID(), threadSafe, kSubstanceArchiveClassID);
    // Baked materials can do without their package; for other behaviours a missing one is an
    // error.
    if (m_Package == nullptr && m_LoadingBehavior != kBakedBehaviour)
    {
        m_Flags |= kBroken;
        return;
    }
    size_t imageIndex = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != kSubstanceInternalTypeImage)
            continue;
        // Buffers are numbered by image input, not by input: for float, image, float, image, the
        // images use buffers 0 and 1. Existing buffers are reused, so resolving again allocates
        // nothing for them.
        if (m_ImageInputs.size() <= imageIndex)
        {
            ImageInputBuffer buffer;
            buffer.block = static_cast<uint8_t*>(ORVEX_MALLOC(kMemSubstance, kImageBlockSize));
            std::memset(buffer.block, 0, kImageBlockSize);
            m_ImageInputs.push_back(buffer);
        }
        m_ImageInputs[imageIndex].source =
            LookupOfClass<Texture2D>(input.value.texture.GetInstanceID(), threadSafe, kTexture2DClassID);
        ++imageIndex;
    }
    m_ResolvedTextures.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        m_ResolvedTextures[i] =
            LookupOfClass<ProceduralTexture>(m_Textures[i].GetInstanceID(), threadSafe, kProceduralTextureClassID);
        if (m_ResolvedTextures[i] == nullptr)
        {
            m_Flags |= kBroken;
            return;
        }
        // The first material to resolve a texture becomes its cached material; an instance sharing
        // that texture does not take it over.
        if (m_ResolvedTextures[i]->GetCachedMaterial() == nullptr)
            m_ResolvedTextures[i]->SetCachedMaterial(this);
    }
}

// Gives each texture that takes alpha from another output the package identifier of the first
// output whose type matches. Identifiers already set are kept, so repeated calls are harmless.
// Null entries occur when resolving stopped early.
void ProceduralMaterial::FixAlphaSources()
{
    for (ProceduralTexture* texture : m_ResolvedTextures)
    {
        if (texture == nullptr || texture->m_AlphaSource == 0 || texture->GetPackageAlphaIdentifier() != 0)
            continue;
        for (ProceduralTexture* source : m_ResolvedTextures)
        {
            if (source != nullptr && source->m_Type == texture->m_AlphaSource)
            {
                texture->SetPackageAlphaIdentifier(source->GetPackageIdentifier());
                break;
            }
        }
    }
}

void ProceduralMaterial::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    ProceduralMaterialManager* manager = GetProceduralMaterialManager();
    // A loading-thread awake skips this part, leaving the resolving to ThreadAwake. References
    // have to be resolved before the material is queued.
    if (!(mode & kAwakeFromLoadingThread))
    {
        ResolveReferences(false);
        FixAlphaSources();
        if (manager != nullptr && m_LoadingBehavior != 0 && m_LoadingBehavior != 5)
            manager->QueueGeneration(*this);
    }
    if (manager != nullptr)
        manager->RegisterAnimated(*this);
}

void ProceduralMaterial::ThreadAwake()
{
    ResolveReferences(true);
    FixAlphaSources();
    if (m_LoadingBehavior == 1 || m_LoadingBehavior == 4)
    {
        if (ProceduralMaterialManager* manager = GetProceduralMaterialManager())
            manager->ApplyPendingInputs(*this);
    }
}

// Linked data is not copied, so the instance starts without a generator handle.
Material* ProceduralMaterial::CloneForInstance() const
{
    ProceduralMaterial* clone = Create(kAwakeCreatedOrCloned, GetMemoryLabel());
    clone->m_SubstancePackage = m_SubstancePackage;
    clone->m_PrototypeName = m_PrototypeName;
    clone->m_Width = m_Width;
    clone->m_Height = m_Height;
    clone->m_Textures = m_Textures;
    clone->m_AnimationUpdateRate = m_AnimationUpdateRate;
    clone->m_Inputs = m_Inputs;
    clone->m_LoadingBehavior = m_LoadingBehavior;
    // Overwrites the flags that Create's awake set while the texture list was still empty,
    // including kBroken. Source flags 0x24 become 0x8C: 0x20 is dropped, 0x8 and 0x80 are added.
    // Resolving comes afterwards so that a failure it records is not overwritten.
    clone->m_Flags = (m_Flags & ~uint32_t(kCloneOutputs | kConstantSizeAndSeed | kLinkedDataInPackage)) |
                     kCloneOutputs | kLinkedDataInPackage;
    clone->ResolveReferences(false);
    return clone;
}

} // namespace Orvex
