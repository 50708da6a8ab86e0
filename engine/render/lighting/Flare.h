#pragma once

// A lens flare's look: the sprites (elements) placed along the line from
// the light through the screen centre, all cut from one texture.

#include "engine/base/math/Color.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"

#include <vector>

namespace Orvex
{
class Texture;

struct FlareElement
{
    uint32_t m_ImageIndex = 0;
    // 0 at the light, 1 at the screen centre.
    float m_Position = 0.0f;
    float m_Size = 0.5f;
    ColorRGBAf m_Color{1, 1, 1, 0};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// An image's rectangle in texture coordinates.
struct FlareImageRect
{
    float u0, v0, u1, v1;
};

// Where image `index` sits in a texture of the given layout.
FlareImageRect GetFlareImageRect(int layout, uint32_t index);

class Flare : public NamedObject
{
    ORVEX_OBJECT_CLASS(Flare, NamedObject, kFlareClassID)
public:
    Flare(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    const std::vector<FlareElement>& GetElements() const { return m_Elements; }
    void SetElements(const std::vector<FlareElement>& elements) { m_Elements = elements; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool useFog) { m_UseFog = useFog; }

    // Half a texel of the texture in u and v (0 without a texture), computed
    // on first use after loading.
    float GetHalfTexelX();
    float GetHalfTexelY();

private:
    void RefreshHalfTexel();

    PPtr<Texture> m_FlareTexture;
    int32_t m_TextureLayout = 0;
    std::vector<FlareElement> m_Elements;
    bool m_UseFog = true;
    float m_HalfTexelX = 0.0f;
    float m_HalfTexelY = 0.0f;
};

} // namespace Orvex
