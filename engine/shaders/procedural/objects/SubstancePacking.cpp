/*
 * Links the graphs of a group of materials into one binary and creates one engine handle over it.
 * PackSubstances takes each material through identifier reset, push, shuffle and optional constant
 * inputs, then selects outputs, links, and binds inputs to the result. The linker may rename
 * identifiers on the way, and OnLinkerIdentifierCollision writes the new ones into the material
 * held in g_PackingMaterial, so identifiers are reset before the push and used after it. A failure
 * tied to one material breaks that one alone; a failure of a shared step breaks all that are left.
 */
#include "engine/shaders/procedural/objects/SubstancePacking.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/shaders/procedural/objects/ProceduralMaterial.h"
#include "engine/shaders/procedural/objects/ProceduralTexture.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace Orvex
{
namespace
{
// Read by the collision callback; packs never run at the same time.
ProceduralMaterial* g_PackingMaterial = nullptr;

// Flags the material as well as logging: PackSubstances passes over materials that are already
// broken.
void Fail(ProceduralMaterial& material, const std::string& message)
{
    ReportLogEntry(message.c_str(), 0, "", __LINE__, kLogModeError, material.GetInstanceID());
    material.m_Flags |= ProceduralMaterial::kBroken;
}

void FailAll(const std::vector<ProceduralMaterial*>& materials, const char* message)
{
    ReportLogEntry(message, 0, "", __LINE__, kLogModeError);
    for (ProceduralMaterial* material : materials)
        material->m_Flags |= ProceduralMaterial::kBroken;
}

// Owns a linker context and handle. Both start null, so an Open that stops halfway still releases
// just what it made. The handle goes first because it was created from the context.
struct LinkerSession
{
    void* context = nullptr;
    void* handle = nullptr;

    // A private link passes false: at that point g_PackingMaterial is already set, and callbacks
    // would write the private link's renames into the material being packed.
    bool Open(bool withCallback)
    {
        SubstanceKit& kit = GetSubstanceKit();
        if (kit.InitLinkerContext(&context, kSubstanceLinkerVersion, kSubstanceLinkerPlatform) != 0)
            return false;
        if (withCallback &&
            kit.SetLinkerCallback(context, kSubstanceCollisionCallbackSlot, &OnLinkerIdentifierCollision) != 0)
            return false;
        return kit.CreateLinkerHandle(&handle, context) == 0;
    }
    ~LinkerSession()
    {
        SubstanceKit& kit = GetSubstanceKit();
        if (handle != nullptr)
            kit.ReleaseLinkerHandle(handle);
        if (context != nullptr)
            kit.ReleaseLinkerContext(context);
    }
};

// The package's own identifiers of the inputs, read once from a private link.
bool LearnInputIdentifiers(ProceduralMaterial& material, SubstanceArchive& package)
{
    SubstanceKit& kit = GetSubstanceKit();
    LinkerSession session;
    const void* data = nullptr;
    size_t size = 0;
    if (!session.Open(false) ||
        kit.PushAssemblyMemory(session.handle, package.GetPackageData(), package.GetPackageSize()) != 0 ||
        kit.Link(session.handle, &data, &size) != 0)
        return false;
    void* engine = nullptr;
    if (kit.InitEngineHandle(&engine, GetSubstanceEngineContext(), data, size) == 0)
    {
        // internalIndex must still be the index within the package here. BindInputs later
        // overwrites it with the index in the combined binary, so identifiers are learned before
        // the first bind and then kept.
        for (SubstanceInput& input : material.m_Inputs)
        {
            SubstanceInputDescription description;
            if (kit.GetInputDescription(engine, input.internalIndex, &description) == 0)
                input.internalIdentifier = description.identifier;
        }
        kit.ReleaseEngineHandle(engine);
    }
    return true;
}

// Looks up each input by linkedIdentifier in the finished binary and stores its position there;
// 0xFFFFFFFF marks one that was not found. That is accepted only for $outputsize and $randomseed
// under kConstantSizeAndSeed, since inputs made constant may no longer be listed. Another missing
// input fails the material.
bool BindInputs(ProceduralMaterial& material, void* engine)
{
    SubstanceKit& kit = GetSubstanceKit();
    const bool constants = (material.m_Flags & ProceduralMaterial::kConstantSizeAndSeed) != 0;
    for (SubstanceInput& input : material.m_Inputs)
    {
        input.internalIndex = 0xFFFFFFFFu;
        SubstanceInputDescription description;
        for (uint32_t index = 0; kit.GetInputDescription(engine, index, &description) == 0; ++index)
        {
            if (description.identifier == input.linkedIdentifier)
            {
                input.internalIndex = index;
                break;
            }
        }
        if (input.internalIndex == 0xFFFFFFFFu &&
            !(constants && (input.name == "$outputsize" || input.name == "$randomseed")))
            return false;
    }
    return true;
}
} // namespace

int SubstancePixelFormatCode(int textureFormat)
{
    switch (textureFormat)
    {
    case 10:
        return 1;
    case 12:
        return 17;
    case 32:
    case 33:
        return 7;
    case 34:
        return 11;
    default:
        return 0;
    }
}

// Builds the shuffle from the current identifier, so collisions must be resolved first. Usage mode
// 3 spreads channel 1 over r, g and b; mode 4 keeps the channel order. In both, channel 1 gets the
// reversed range 1 to 0, and the separate alpha source is not used.
SubstanceChannelDescriptor DescribeOutputChannels(const ProceduralTexture& texture)
{
    const uint32_t id = texture.GetCurrentIdentifier();
    SubstanceChannelSource r, g, b, a;
    SubstanceChannelDescriptor descriptor;
    if (texture.GetUsageMode() == 3)
    {
        descriptor.useLevels = 1;
        r = g = b = {id, 1, 1.0f, 0.0f};
        a = {id, 0, 0.0f, 1.0f};
    }
    else if (texture.GetUsageMode() == 4)
    {
        descriptor.useLevels = 1;
        r = {id, 0, 0.0f, 1.0f};
        g = {id, 1, 1.0f, 0.0f};
        b = {id, 2, 0.0f, 1.0f};
        a = {id, 3, 0.0f, 1.0f};
    }
    else
    {
        r = {id, 0, 0, 0};
        g = {id, 1, 0, 0};
        b = {id, 2, 0, 0};
        // With output 7 and alpha output 12, a grayscale source gives alpha {12, 0} and any other
        // {12, 3}. Without an alpha source, or with alpha identifier 0, output 7 itself supplies
        // alpha.
        const uint32_t alpha = texture.m_AlphaSource != 0 && texture.GetCurrentAlphaIdentifier() != 0
                                   ? texture.GetCurrentAlphaIdentifier()
                                   : id;
        a = {alpha, texture.m_AlphaSourceIsGrayscale ? 0 : 3, 0, 0};
    }
    // ARGB32 stores alpha first.
    if (texture.m_TextureFormat == kTexFormatARGB32)
    {
        descriptor.channels[0] = a;
        descriptor.channels[1] = r;
        descriptor.channels[2] = g;
        descriptor.channels[3] = b;
    }
    else
    {
        descriptor.channels[0] = r;
        descriptor.channels[1] = g;
        descriptor.channels[2] = b;
        descriptor.channels[3] = a;
    }
    return descriptor;
}

// Asks the linker for one shuffled output per texture and stores the identifier it returns. Stops
// at the first error and returns the kit's code; textures handled before that keep their new
// identifiers.
int ShuffleOutputs(void* linkerHandle, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs)
{
    SubstanceKit& kit = GetSubstanceKit();
    for (ProceduralTexture* texture : textures)
    {
        if (texture == nullptr)
            continue;
        // Taken before the shuffle overwrites the current identifier, because PackSubstances
        // selects outputs by this one.
        texture->m_SelectIdentifier = texture->GetCurrentIdentifier();
        const SubstanceChannelDescriptor descriptor = DescribeOutputChannels(*texture);
        uint32_t newIdentifier = 0;
        const int code =
            kit.ShuffleOutput(linkerHandle, &newIdentifier, SubstancePixelFormatCode(texture->m_TextureFormat),
                              texture->m_Mipmaps, kSubstanceShuffleMode, descriptor);
        if (code != 0)
            return code;
        texture->SetCurrentIdentifier(newIdentifier);
        if (texture->m_AlphaSource != 0)
        {
            // An input that changes the alpha output now changes this texture too. With texture 7
            // and alpha 12, a set {12} becomes {7, 12}. Package identifiers are used since they
            // stay the same from pack to pack.
            for (SubstanceInput& input : inputs)
            {
                if (input.alteredTexturesUID.count(texture->GetPackageAlphaIdentifier()) != 0)
                    input.alteredTexturesUID.insert(texture->GetPackageIdentifier());
            }
        }
    }
    return 0;
}

// Matches against package identifiers, which stay fixed during a pack, and writes only the current
// ones. An input's internalIdentifier is likewise kept, with the new name going to
// linkedIdentifier.
void OnLinkerIdentifierCollision(void*, int kind, uint32_t previousIdentifier, uint32_t newIdentifier)
{
    ProceduralMaterial* material = g_PackingMaterial;
    if (material == nullptr)
        return;
    if (kind == kSubstanceCollisionOutput)
    {
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            if (texture == nullptr)
                continue;
            // No early exit: a texture may use the output for colour, for alpha or for both, and
            // several textures may share it.
            if (texture->GetPackageIdentifier() == previousIdentifier)
                texture->SetCurrentIdentifier(newIdentifier);
            if (texture->GetPackageAlphaIdentifier() == previousIdentifier)
                texture->SetCurrentAlphaIdentifier(newIdentifier);
        }
    }
    else if (kind == kSubstanceCollisionInput)
    {
        for (SubstanceInput& input : material->m_Inputs)
        {
            if (input.internalIdentifier == previousIdentifier)
            {
                input.linkedIdentifier = newIdentifier;
                break;
            }
        }
    }
}

// The materials that succeed share one LinkedSubstanceData, whose reference count decides at the
// end whether it is kept. The input mutex is held throughout because input identifiers, indices
// and altered sets are rewritten here. Without an engine context the materials are left untouched,
// not broken.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty() || GetSubstanceEngineContext() == nullptr)
        return;
    Mutex::AutoLock inputLock(GetProceduralInputMutex());
    // Whatever way the pack ends, the next one starts with nothing pushed.
    struct PushedStateReset
    {
        // Declared after the lock, so its destructor runs before the lock is released.
        const std::vector<ProceduralMaterial*>& materials;
        ~PushedStateReset()
        {
            for (ProceduralMaterial* material : materials)
            {
                if (SubstanceArchive* package = material->GetResolvedPackage())
                {
                    package->m_Pushed = false;
                    package->m_PushedPrototypes.clear();
                }
            }
        }
    } pushedStateReset{materials};
    SubstanceKit& kit = GetSubstanceKit();
    auto session = std::make_unique<LinkerSession>();
    if (!session->Open(true))
    {
        FailAll(materials, "Failed to initialize substance linker");
        return;
    }

    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* material : materials)
    {
        if (material->IsBroken())
            continue;
        SubstanceArchive* package = material->GetResolvedPackage();
        if (package == nullptr)
        {
            material->m_Flags |= ProceduralMaterial::kBroken;
            continue;
        }
        g_PackingMaterial = material;
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            // An earlier pack may have left shuffled identifiers here; start again from the
            // package's, before a collision in the push can replace them.
            if (texture != nullptr)
                texture->SetCurrentIdentifier(texture->GetPackageIdentifier());
        }
        // An identifier of 0 in the first input means they have not been learned yet, so the extra
        // private link is done only then.
        if (!material->m_Inputs.empty() && material->m_Inputs.front().internalIdentifier == 0 &&
            !LearnInputIdentifiers(*material, *package))
        {
            Fail(*material, "Failed to initialize substance linker");
            continue;
        }
        // Inputs the linker does not rename keep their own identifier, so this default has to be
        // in place before the push.
        for (SubstanceInput& input : material->m_Inputs)
            input.linkedIdentifier = input.internalIdentifier;
        for (ProceduralTexture* texture : material->GetResolvedTextures())
        {
            if (texture != nullptr)
                texture->SetCurrentAlphaIdentifier(texture->GetPackageAlphaIdentifier());
        }
        // A second material of the same graph needs its own instance; another graph of a pushed package does not.
        const bool push = !package->m_Pushed || package->m_PushedPrototypes.count(material->m_PrototypeName) != 0;
        // For one package and materials of graphs A, B and A in turn: the first A pushes, B uses
        // that push, and the second A pushes again. A failed push leaves m_Pushed as it was, so if
        // nothing was pushed yet the next material of the package tries for itself.
        if (push && kit.PushAssemblyMemory(session->handle, package->GetPackageData(), package->GetPackageSize()) != 0)
        {
            Fail(*material, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)");
            continue;
        }
        package->m_Pushed = true;
        package->m_PushedPrototypes.insert(material->m_PrototypeName);
        if (const int code = ShuffleOutputs(session->handle, material->GetResolvedTextures(), material->m_Inputs))
        {
            Fail(*material, LogFormat("Failed to pack substance (ShuffleOutputs, %d)", code));
            continue;
        }
        if (material->m_Flags & ProceduralMaterial::kConstantSizeAndSeed)
        {
            for (SubstanceInput& input : material->m_Inputs)
            {
                if (input.name != "$outputsize" && input.name != "$randomseed")
                    continue;
                // Constants are passed as integers, so fractions are cut off: 9.7 goes in as 9. A
                // refusal ends the loop, but the material is still packed.
                const int32_t values[4] = {int32_t(input.value.scalar[0]), int32_t(input.value.scalar[1]),
                                           int32_t(input.value.scalar[2]), int32_t(input.value.scalar[3])};
                if (kit.ConstifyInput(session->handle, input.linkedIdentifier, values) != 0)
                    break;
            }
        }
        packed.push_back(material);
    }
    g_PackingMaterial = nullptr;

    if (!packed.empty())
    {
        if (kit.SelectOutputs(session->handle, kSubstanceSelectReset, 0) != 0)
        {
            FailAll(packed, "Failed to pack substances (substanceLinkerHandleSelectOutputs)");
            return;
        }
        // Going backwards keeps erase from shifting entries still to be visited: with three
        // materials, removing index 1 leaves index 0 in place.
        for (size_t i = packed.size(); i-- > 0;)
        {
            ProceduralMaterial* material = packed[i];
            for (ProceduralTexture* texture : material->GetResolvedTextures())
            {
                if (texture == nullptr)
                    continue;
                if (const int code =
                        kit.SelectOutputs(session->handle, kSubstanceSelectOne, texture->m_SelectIdentifier))
                {
                    Fail(*material, LogFormat("Failed to pack substance (Substance_Linker_Select_Select, %d)", code));
                    packed.erase(packed.begin() + long(i));
                    break;
                }
            }
        }
    }
    if (packed.empty())
        return;

    auto* linked = new (std::nothrow) LinkedSubstanceData;
    if (linked == nullptr)
    {
        FailAll(packed, "Could not allocate memory for Substance data (PackSubstances)");
        return;
    }
    // The package's cache is keyed by one prototype name, so it serves only a pack of a single
    // material.
    ProceduralMaterial* single = packed.size() == 1 ? packed.front() : nullptr;
    const bool keptInPackage = single != nullptr && (single->m_Flags & ProceduralMaterial::kLinkedDataInPackage);
    bool packageOwnsBuffer = false;
    size_t size = 0;
    if (keptInPackage && single->GetResolvedPackage()->HasLinkedData(single->m_PrototypeName))
    {
        linked->buffer = const_cast<uint8_t*>(single->GetResolvedPackage()->GetLinkedData(single->m_PrototypeName));
        packageOwnsBuffer = true;
    }
    else
    {
        const void* data = nullptr;
        if (kit.Link(session->handle, &data, &size) != 0)
        {
            delete linked;
            FailAll(packed, "Failed to pack substances (substanceLinkerHandleLink)");
            return;
        }
        if (keptInPackage)
        {
            SubstanceArchive* package = single->GetResolvedPackage();
            if (package->SaveLinkedData(single->m_PrototypeName, data, size))
            {
                linked->buffer = const_cast<uint8_t*>(package->GetLinkedData(single->m_PrototypeName));
                packageOwnsBuffer = true;
            }
            else
            {
                WarningString(LogFormat("Failed to save SBSBIN data for material %s", single->GetName()).c_str());
            }
        }
        // Link's result belongs to the linker handle, so without a package copy the bytes are
        // copied here before the session is released. This also covers a refused SaveLinkedData.
        if (!packageOwnsBuffer)
        {
            linked->buffer = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemSubstance, size == 0 ? 1 : size, 32));
            if (linked->buffer == nullptr)
            {
                delete linked;
                FailAll(packed, "Could not allocate memory for Substance linked data");
                return;
            }
            if (size != 0)
                std::memcpy(linked->buffer, data, size);
        }
    }
    linked->packageOwned = packageOwnsBuffer;
    session.reset(); // the kit's copy of the binary goes with the handle

    if (kit.InitEngineHandle(&linked->engineHandle, GetSubstanceEngineContext(), linked->buffer, size) != 0)
    {
        linked->engineHandle = nullptr;
        FailAll(packed, "Failed to pack substances (substanceHandleInit)");
    }
    else
    {
        for (ProceduralMaterial* material : packed)
        {
            // Each material binds separately, so one with a missing input breaks alone while the
            // others take the shared data.
            if (BindInputs(*material, linked->engineHandle))
                material->TakeLinkedData(linked);
            else
                Fail(*material, "Failed to pack substances (SubstanceInputDesc)");
        }
    }
    // No material took the data, so it is taken down here. The engine handle goes before the
    // buffer it was created over, and a buffer owned by the package is left to the package.
    if (linked->referenceCount == 0)
    {
        if (linked->engineHandle != nullptr)
            kit.ReleaseEngineHandle(linked->engineHandle);
        if (!packageOwnsBuffer)
            ORVEX_FREE(kMemSubstance, linked->buffer);
        delete linked;
    }
}

} // namespace Orvex
