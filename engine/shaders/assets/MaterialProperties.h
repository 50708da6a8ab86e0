#pragma once

// The saved values of a material, as its asset file stores them: textures
// with their placement, floats and colours (gamma space), keyed by
// interned property name.

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector2.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/object/PPtr.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"

#include <map>
#include <string>

namespace Orvex
{
class Texture;

template <>
struct SerializeTraits<FastPropertyName>
{
    static const char* GetTypeString() { return "FastPropertyName"; }
    static constexpr bool MayContainReferences() { return false; }
    static constexpr bool kIsBasicType = false;
    template <class TransferFunction>
    static void Transfer(FastPropertyName& data, TransferFunction& transfer)
    {
        std::string name;
        if constexpr (!TransferFunction::kIsReading)
            name = data.id == -1 ? std::string() : data.GetName();
        transfer.Transfer(name, "name");
        if constexpr (TransferFunction::kIsReading)
            data.Init(name.c_str());
    }
};

struct SavedColor
{
    float r = 0, g = 0, b = 0, a = 0;

    SavedColor() = default;
    SavedColor(const ColorRGBAf& color) : r(color.r), g(color.g), b(color.b), a(color.a) {}
    ColorRGBAf ToColor() const { return ColorRGBAf{r, g, b, a}; }

    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

struct OrvexTexEnv
{
    PPtr<Texture> texture;
    Vector2f scale{1, 1};
    Vector2f offset{0, 0};

    static const char* GetTypeString() { return "OrvexTexEnv"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "m_Texture");
        transfer.Transfer(scale, "m_Scale");
        transfer.Transfer(offset, "m_Offset");
    }
};

struct OrvexPropertySheet
{
    std::map<FastPropertyName, OrvexTexEnv> texEnvs;
    std::map<FastPropertyName, float> floats;
    std::map<FastPropertyName, SavedColor> colors;

    static const char* GetTypeString() { return "OrvexPropertySheet"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

} // namespace Orvex
