#pragma once

// One input of a procedural graph as a material stores it: presentation,
// value, range, the graph's own type and identifiers, and the outputs it
// affects. Plain data with its serialized form and the value clamping.

#include "engine/core/object/PPtr.h"
#include "engine/transfer/SerializeTraits.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Orvex
{
class Texture2D;

struct SubstanceValue
{
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    std::string text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
    }
};

enum SubstanceInputFlags : uint32_t
{
    kSubstanceInputChanged = 0x2,
    kSubstanceInputReadFlag = 0x4,
    kSubstanceInputResend = 0x8,
    kSubstanceInputClamp = 0x10,
};

enum SubstanceInputType
{
    kSubstanceInputTypeEnum = 7,
    kSubstanceInputTypeTexture = 8,
};

constexpr int kSubstanceInternalTypeImage = 5;

struct SubstanceInput
{
    std::string name;
    std::string label;
    std::string group;
    int32_t type = 1;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    uint32_t linkedIdentifier = 0; // not saved
    std::vector<std::string> componentLabels;
    float minimum = -3.4028235e38f;
    float maximum = 3.4028235e38f;
    float step = 0;
    uint32_t flags = kSubstanceInputResend;
    std::set<uint32_t> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;

    static const char* GetTypeString() { return "SubstanceInput"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Numeric components of a graph input type; 0 for images and the kinds without numbers.
int SubstanceComponentCount(int internalType);
bool SubstanceTypeIsInteger(int internalType);
// Restricts an incoming value to what the input accepts (enumeration items, range, integer rounding).
void ClampSubstanceInputValue(const SubstanceInput& input, SubstanceValue& value);

} // namespace Orvex
