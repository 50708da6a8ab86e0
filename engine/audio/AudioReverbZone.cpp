/*
 * Keeps a kit reverb in step with the zone's fields and its object's position. AddToManager
 * creates or reactivates the reverb and then lists the zone; RemoveFromManager only deactivates
 * and unlists it, so the reverb survives until ReleaseKitReverb, which the destructor also calls.
 * Loading copies a preset into the fields and then pushes the result to the kit. The steps that
 * touch the reverb accept a null one, so fields can be loaded before it exists.
 */
#include "engine/audio/AudioReverbZone.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/ReverbPresets.h"
#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Transform.h"
#include "platform/audio/ErrorText.h"

#include <algorithm>

namespace Orvex
{
namespace kit = platform::audio;

namespace
{
// T is deduced from all three arguments, so the bounds must have the field's exact type: 0.0f for
// a float, 0 for an int. With bounds -10000 and 0, 50 becomes 0 and -20000 becomes -10000.
template <class T>
void Clamp(T& value, T low, T high)
{
    value = value < low ? low : std::min(value, high);
}
} // namespace

AudioReverbZone::AudioReverbZone(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_ListNode(this)
{
}

AudioReverbZone::~AudioReverbZone()
{
    ReleaseKitReverb();
}

// Only the settings are transferred; the kit reverb is runtime state that CreateKitReverb makes
// again.
template <class TransferFunction>
void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_Reflections, "m_Reflections");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_Reverb, "m_Reverb");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
}
ORVEX_IMPLEMENT_CLASS(AudioReverbZone)

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    // The minimum is fixed first because the next line uses it as the floor for the maximum: -5
    // and -8 become 0 and 0, 20 and 15 become 20 and 20.
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    Clamp(m_Room, -10000, 0);
    Clamp(m_RoomHF, -10000, 0);
    Clamp(m_RoomLF, -10000, 0);
    Clamp(m_DecayTime, 0.1f, 20.0f);
    Clamp(m_DecayHFRatio, 0.1f, 2.0f);
    Clamp(m_Reflections, -10000, 1000);
    Clamp(m_ReflectionsDelay, 0.0f, 0.3f);
    Clamp(m_Reverb, -10000, 2000);
    Clamp(m_ReverbDelay, 0.0f, 0.1f);
    Clamp(m_HFReference, 1000.0f, 20000.0f);
    Clamp(m_LFReference, 20.0f, 1000.0f);
    Clamp(m_RoomRolloffFactor, 0.0f, 10.0f);
    Clamp(m_Diffusion, 0.0f, 100.0f);
    Clamp(m_Density, 0.0f, 100.0f);
}

// Changes fields only; a live kit reverb gets the new properties at the next ApplyToKit.
void AudioReverbZone::Reset()
{
    Super::Reset();
    m_MinDistance = 10;
    m_MaxDistance = 15;
    m_ReverbPreset = 1;
    LoadPreset();
}

// A known preset number ignores the zone's own fields; any other number builds the properties from
// them, with constants for the values that have no field here.
kit::ReverbProperties AudioReverbZone::GetReverbProperties(int preset) const
{
    if (IsReverbPreset(preset))
        return GetReverbPreset(preset);
    kit::ReverbProperties p;
    p.instance = 0;
    p.environment = -1;
    p.environmentDiffusion = 1.0f;
    p.room = m_Room;
    p.roomHF = m_RoomHF;
    p.roomLF = m_RoomLF;
    p.decayTime = m_DecayTime;
    p.decayHFRatio = m_DecayHFRatio;
    p.decayLFRatio = 1.0f;
    p.reflections = m_Reflections;
    p.reflectionsDelay = m_ReflectionsDelay;
    p.reverb = m_Reverb;
    p.reverbDelay = m_ReverbDelay;
    p.modulationTime = 0.25f;
    p.modulationDepth = 0.0f;
    p.hfReference = m_HFReference;
    p.lfReference = m_LFReference;
    p.diffusion = m_Diffusion;
    p.density = m_Density;
    p.flags = 0x33F;
    return p;
}

// For a number that is not a preset, the properties come from these same fields, so copying them
// back changes nothing. m_RoomRolloffFactor is set to 0 in both cases.
void AudioReverbZone::LoadPreset()
{
    const kit::ReverbProperties p = GetReverbProperties(m_ReverbPreset);
    m_Room = p.room;
    m_RoomHF = p.roomHF;
    m_RoomLF = p.roomLF;
    m_DecayTime = p.decayTime;
    m_DecayHFRatio = p.decayHFRatio;
    m_Reflections = p.reflections;
    m_ReflectionsDelay = p.reflectionsDelay;
    m_Reverb = p.reverb;
    m_ReverbDelay = p.reverbDelay;
    m_HFReference = p.hfReference;
    m_LFReference = p.lfReference;
    m_Diffusion = p.diffusion;
    m_Density = p.density;
    m_RoomRolloffFactor = 0;
}

void AudioReverbZone::ApplyToKit()
{
    if (m_KitReverb == nullptr)
        return;
    Update();
    m_KitReverb->SetProperties(GetReverbProperties(m_ReverbPreset));
}

void AudioReverbZone::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Runs before ApplyToKit so that the fields show the preset's values, replacing those just
    // loaded, by the time the kit receives them.
    LoadPreset();
    ApplyToKit();
}

void AudioReverbZone::CreateKitReverb()
{
    AudioManager* manager = GetAudioManager();
    if (m_KitReverb == nullptr && manager != nullptr && manager->GetKitSystem() != nullptr)
        if (int r = manager->GetKitSystem()->CreateReverb(&m_KitReverb); r != kit::kOk)
        {
            ErrorString(kit::ErrorText(r));
            // Null makes the steps below skip the reverb and lets a later call try again.
            m_KitReverb = nullptr;
        }
    // Also needed for a reverb that already existed, since RemoveFromManager left it inactive.
    if (m_KitReverb != nullptr)
        m_KitReverb->SetActive(true);
    ApplyToKit();
    if (manager != nullptr && manager->GetKitSystem() != nullptr)
        manager->GetKitSystem()->Update();
}

void AudioReverbZone::AddToManager()
{
    CreateKitReverb();
    // The zone is listed even if no reverb could be made; Update then returns early.
    if (AudioManager* manager = GetAudioManager())
        manager->AddReverbZone(*this);
}

void AudioReverbZone::RemoveFromManager()
{
    if (m_KitReverb != nullptr)
        m_KitReverb->SetActive(false);
    // Unlinks through the zone's own node, so no manager is needed.
    m_ListNode.RemoveFromList();
}

void AudioReverbZone::Update()
{
    if (m_KitReverb == nullptr)
        return;
    kit::Vector3 position;
    if (Transform* transform = QueryTransform())
    {
        const Vector3f p = transform->GetPosition();
        position = {p.x, p.y, p.z};
    }
    // The distances go along with the position on each call, so changes to them need no
    // ApplyToKit, unlike changes to the reverb properties.
    m_KitReverb->Set3DAttributes(&position, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::ReleaseKitReverb()
{
    if (m_KitReverb != nullptr)
        m_KitReverb->Release();
    // Clearing the pointer makes a second release harmless and lets CreateKitReverb build a new
    // reverb.
    m_KitReverb = nullptr;
}

} // namespace Orvex
