#pragma once

// Components placing flares: a LensFlare shows a Flare asset at its
// transform (or along its forward direction); a FlareLayer lets its
// camera draw flares.

#include "engine/base/math/Color.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/Behaviour.h"

namespace Orvex
{
class Flare;
struct MessageData;

class LensFlare : public Behaviour
{
    ORVEX_OBJECT_CLASS(LensFlare, Behaviour, kLensFlareClassID)
public:
    LensFlare(MemoryLabel label, ObjectCreationMode mode);
    ~LensFlare() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    Flare* GetFlare() const;
    void SetFlare(Flare* flare);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetBrightness() const { return m_Brightness; }
    void SetBrightness(float brightness);
    float GetFadeSpeed() const { return m_FadeSpeed; }
    void SetFadeSpeed(float fadeSpeed);
    bool GetDirectional() const { return m_Directional; }
    void SetDirectional(bool directional);
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers; }
    // The flare manager's slot, -1 for none.
    int GetSlot() const { return m_Slot; }

private:
    void OnTransformChanged(MessageData& data);
    void UpdateFlare();

    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color{1, 1, 1, 0};
    float m_Brightness = 1.0f;
    float m_FadeSpeed = 3.0f;
    uint32_t m_IgnoreLayers = 6;
    bool m_Directional = false;
    int m_Slot = -1;
};

class FlareLayer : public Behaviour
{
    ORVEX_OBJECT_CLASS(FlareLayer, Behaviour, kFlareLayerClassID)
public:
    FlareLayer(MemoryLabel label, ObjectCreationMode mode);
    ~FlareLayer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AddToManager() override;
    void RemoveFromManager() override;

private:
    // The camera given a brightness array, kept so removal works after it is gone.
    int m_CameraID = 0;
};

} // namespace Orvex
