#pragma once

// A kit 3D reverb at the game object's position with a minimum and maximum
// distance, its properties from a preset or from its own fields. Listed with
// the audio manager while enabled, which moves it every frame.

#include "engine/audio/AudioClassIDs.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/core/scene/Behaviour.h"
#include "platform/audio/System.h"

namespace Orvex
{
class AudioReverbZone : public Behaviour
{
    ORVEX_OBJECT_CLASS(AudioReverbZone, Behaviour, kAudioReverbZoneClassID)
public:
    AudioReverbZone(MemoryLabel label, ObjectCreationMode mode);
    ~AudioReverbZone() override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override;

    platform::audio::ReverbProperties GetReverbProperties(int preset) const;
    void LoadPreset();
    void ApplyToKit();
    // The kit reverb, made when missing, activated, placed and given its properties.
    void CreateKitReverb();
    void ReleaseKitReverb();
    platform::audio::Reverb3D* GetKitReverb() const { return m_KitReverb; }
    ListNode<AudioReverbZone>& GetListNode() { return m_ListNode; }

    float m_MinDistance = 10, m_MaxDistance = 15;
    int m_ReverbPreset = 1;
    int m_Room = -1000, m_RoomHF = -100, m_RoomLF = 0;
    float m_DecayTime = 1.49f, m_DecayHFRatio = 0.83f;
    int m_Reflections = -2602;
    float m_ReflectionsDelay = 0.007f;
    int m_Reverb = 200;
    float m_ReverbDelay = 0.011f;
    float m_HFReference = 5000, m_LFReference = 250;
    float m_RoomRolloffFactor = 0;
    float m_Diffusion = 100, m_Density = 100;

private:
    ListNode<AudioReverbZone> m_ListNode;
    platform::audio::Reverb3D* m_KitReverb = nullptr;
};

} // namespace Orvex
