/*
 * Implements texture combiners for passes without programs, behind an integer handle. Creating a
 * handle packs the combiner words and copies the stages; setting it resolves each stage's texture,
 * matrix and colour against a property sheet and sends them to the device; deleting it frees the
 * copy. The same three functions serve the shader services and, through small adapters, the
 * graphics layer's hooks, so both routes use the same kind of handle.
 */
#include "engine/shaders/veltrace/TextureStages.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/ShaderLanguageHooks.h"
#include "engine/gfx/gles2/FixedFunctionProgramGLES.h"
#include "engine/shaders/veltrace/PassRenderState.h"
#include "engine/shaders/veltrace/PropertySheet.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Orvex::Veltrace
{
namespace
{
// What a handle points to. The stages are kept beside the words because their property names are
// resolved anew at each set.
struct StageCombiners
{
    std::unique_ptr<TextureCombinersGLES> words;
    std::vector<TextureStage> stages;
};
} // namespace

const TexturePropertyValue* ResolveStageTexture(int textureProperty, const PropertySheet* sheet)
{
    return PropertySheet::LookupTexture(sheet, textureProperty, kTexDimAny);
}

// The given sheet wins over the global one, and a null sheet is skipped. If neither holds the
// property, the result is value-initialised.
StageTextureModes GetStageTextureModes(int textureProperty, const PropertySheet* sheet)
{
    const PropertySheet* const sheets[] = {sheet, &GetGlobalPropertySheet()};
    for (const PropertySheet* candidate : sheets)
    {
        const TexturePropertyValue* value = candidate ? candidate->FindTextureValue(textureProperty) : nullptr;
        if (value != nullptr)
            return {static_cast<int32_t>(value->effectiveTextureID), value->texGenMode};
    }
    return {};
}

uintptr_t CreateStageCombiners(int stageCount, const TextureStage* stages)
{
    // Eight is the size of the word arrays here and of the binding arrays in SetStageCombiners.
    // Zero stages is valid and still yields a handle.
    if (stageCount < 0 || stageCount > 8)
        return 0;
    uint32_t colorWords[8] = {};
    uint32_t alphaWords[8] = {};
    for (int i = 0; i < stageCount; ++i)
    {
        colorWords[i] = stages[i].colorCombiner;
        alphaWords[i] = stages[i].alphaCombiner;
    }
    // Without a device (tools, tests without graphics) there are no attribute limits to check against.
    std::unique_ptr<TextureCombinersGLES> words;
    if (IsGfxDevice())
        words = CreateTextureCombiners(stageCount, colorWords, alphaWords);
    else
    {
        words = std::make_unique<TextureCombinersGLES>();
        words->stageCount = stageCount;
        // Copies all eight words, so the slots past stageCount hold the zeros set above.
        std::copy(colorWords, colorWords + 8, words->colorCombiner);
        std::copy(alphaWords, alphaWords + 8, words->alphaCombiner);
    }
    if (words == nullptr)
        return 0;
    auto* combiners = new StageCombiners{std::move(words), std::vector<TextureStage>(stages, stages + stageCount)};
    return reinterpret_cast<uintptr_t>(combiners);
}

void SetStageCombiners(uintptr_t handle, const PropertySheet* sheet)
{
    GfxDevice* device = GetGfxDevice();
    const auto* combiners = reinterpret_cast<const StageCombiners*>(handle);
    if (device == nullptr || combiners == nullptr)
        return;
    // Stages beyond the device's texture units are dropped: four stages on a device with two units
    // bind only the first two.
    const int count = std::min(combiners->words->stageCount, std::min(GetGraphicsCaps().maxTexUnits, 8));
    TextureBindingData bindings[8];
    ColorRGBAf colors[8];
    // MakeBindingData takes a reference, so a null sheet is replaced by the global one for matrix
    // lookups.
    const PropertySheet& matrices = sheet != nullptr ? *sheet : GetGlobalPropertySheet();
    for (int i = 0; i < count; ++i)
    {
        const TextureStage& stage = combiners->stages[static_cast<size_t>(i)];
        // A copy: making the binding may settle the value's default texture.
        TexturePropertyValue value = *ResolveStageTexture(stage.textureName, sheet);
        value.MakeBindingData(stage.textureName, stage.matrixName, matrices, bindings[i]);
        RuntimeColor constant;
        std::copy(stage.constantColor, stage.constantColor + 4, constant.rgba);
        // Carries the vector property's ID along with the literal colour, leaving ResolveColor to
        // settle the constant against the sheet.
        constant.vectorID = stage.constantColorVector;
        colors[i] = ResolveColor(constant, sheet);
    }
    device->SetTextureUnits(count, bindings, colors, combiners->words->colorCombiner,
                            combiners->words->alphaCombiner);
}

void DeleteStageCombiners(uintptr_t& handle)
{
    delete reinterpret_cast<StageCombiners*>(handle);
    // Clearing the caller's handle makes a second delete harmless, since deleting null does
    // nothing.
    handle = 0;
}

namespace
{
// The hook passes untyped pointers, so stages must really point to an array of TextureStage.
uintptr_t CreateDeviceCombiners(int stageCount, const void* stages, const void*, bool, bool)
{
    return CreateStageCombiners(stageCount, static_cast<const TextureStage*>(stages));
}

void SetDeviceCombiners(uintptr_t combiners, const void* sheet)
{
    SetStageCombiners(combiners, static_cast<const PropertySheet*>(sheet));
}

void* CreateTextureRecord()
{
    // Any dimension: the built-in bound to it decides.
    auto* record = new TexturePropertyValue();
    record->propertyDimension = kTexDimAny;
    return record;
}

void DestroyTextureRecord(void* record)
{
    // The cast must name the type CreateTextureRecord allocated, or the wrong destructor would
    // run.
    delete static_cast<TexturePropertyValue*>(record);
}
} // namespace

void FillShaderLanguageHooks()
{
    ShaderLanguageHooks& hooks = GetShaderLanguageHooks();
    hooks.createTextureCombiners = &CreateDeviceCombiners;
    hooks.setTextureCombiners = &SetDeviceCombiners;
    hooks.deleteTextureCombiners = &DeleteStageCombiners;
    hooks.createTextureRecord = &CreateTextureRecord;
    hooks.destroyTextureRecord = &DestroyTextureRecord;
}

void ClearShaderLanguageHooks()
{
    // Resets the whole hook table, including entries FillShaderLanguageHooks did not set.
    GetShaderLanguageHooks() = ShaderLanguageHooks{};
}

} // namespace Orvex::Veltrace
