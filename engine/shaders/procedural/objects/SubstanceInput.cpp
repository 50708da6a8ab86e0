/*
 * Saves and loads graph inputs and brings incoming values into the form an input accepts. Two
 * small lookups tell ClampSubstanceInputValue how many scalars a graph type uses and whether they
 * are whole numbers. Loading also adjusts the flags, so an input that has just been read carries
 * kSubstanceInputResend.
 */
#include "engine/shaders/procedural/objects/SubstanceInput.h"

#include "engine/textures/Texture2D.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
template <class TransferFunction>
void SubstanceValue::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    transfer.Transfer(texture, "texture");
}

template <class TransferFunction>
void SubstanceInput::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(label, "label");
    transfer.Transfer(group, "group");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(componentLabels, "componentLabels");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    // Kept in ascending order, so a sorted array stores the set.
    std::vector<uint32_t> altered;
    if constexpr (!TransferFunction::kIsReading)
        altered.assign(alteredTexturesUID.begin(), alteredTexturesUID.end());
    transfer.Transfer(altered, "alteredTexturesUID");
    if constexpr (TransferFunction::kIsReading)
        alteredTexturesUID = std::set<uint32_t>(altered.begin(), altered.end());
    transfer.Transfer(enumValues, "enumValues");
    // Adjusted after the read: saved flags of 0x16 lose 0x4 and gain 0x8, giving 0x1A.
    if constexpr (TransferFunction::kIsReading)
        flags = (flags & ~uint32_t(kSubstanceInputReadFlag)) | kSubstanceInputResend;
}

// The template body is only in this source file, so each transfer type needs an instantiation here
// or its users fail to link.
template void SubstanceInput::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);
template void SubstanceInput::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);
template void SubstanceInput::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void SubstanceInput::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);

int SubstanceComponentCount(int internalType)
{
    // Types 0 to 3 hold one to four floats, 4 holds one integer and 8 to 10 hold two to four.
    // Types 5 to 7 and numbers outside the table have no components, so the clamping loop leaves
    // their scalars alone.
    static const int kCounts[11] = {1, 2, 3, 4, 1, 0, 0, 0, 2, 3, 4};
    return internalType >= 0 && internalType < 11 ? kCounts[internalType] : 0;
}

bool SubstanceTypeIsInteger(int internalType)
{
    return internalType == 4 || internalType == 8 || internalType == 9 || internalType == 10;
}

void ClampSubstanceInputValue(const SubstanceInput& input, SubstanceValue& value)
{
    // A value matches an item by its truncated number, so 2.9 is accepted for item 2 and stays
    // 2.9; an unlisted value becomes the first item. Range and rounding do not apply. An
    // enumeration without items falls through to the numeric path.
    if (input.type == kSubstanceInputTypeEnum && !input.enumValues.empty())
    {
        const int chosen = int(std::trunc(value.scalar[0]));
        const bool known = std::any_of(input.enumValues.begin(), input.enumValues.end(),
                                       [&](const SubstanceEnumItem& item) { return item.value == chosen; });
        if (!known)
            value.scalar[0] = float(input.enumValues.front().value);
        return;
    }
    const int count = SubstanceComponentCount(input.internalType);
    const bool integer = SubstanceTypeIsInteger(input.internalType);
    const bool clamp = (input.flags & kSubstanceInputClamp) != 0;
    for (int i = 0; i < count; ++i)
    {
        float& v = value.scalar[i];
        if (integer)
        {
            // The limits are truncated too. With a range of 0.5 to 3.7, an input of 5.2 rounds to
            // 5 and is held to 3, and 0.2 becomes 0. Integer types go through this rounding even
            // without the clamp flag.
            float rounded = std::trunc(v + 0.5f);
            if (clamp)
            {
                const float low = std::trunc(input.minimum);
                rounded = rounded < low ? low : std::min(rounded, std::trunc(input.maximum));
            }
            v = rounded;
        }
        else if (clamp)
        {
            v = v < input.minimum ? input.minimum : (v > input.maximum ? input.maximum : v);
        }
    }
}

} // namespace Orvex
