#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioFilters.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/ScriptAudioFilters.h"
#include "engine/base/Log.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/player/TimeManager.h"
#include "platform/audio/ErrorText.h"

#include <cmath>

namespace Orvex
{
namespace kit = platform::audio;

namespace
{
kit::Vector3 Normalized(const Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length <= 0.00001f)
        return {};
    return {v.x / length, v.y / length, v.z / length};
}
} // namespace

ORVEX_TRANSFER_BASE_FIELDS_ONLY(AudioListener)
ORVEX_IMPLEMENT_CLASS(AudioListener)

AudioListener::AudioListener(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode), m_ListNode(this)
{
}

void AudioListener::InitializeClass()
{
    RegisterMessageHandler<AudioListener, &AudioListener::OnDidAddComponent>(kDidAddComponent);
}

void AudioListener::AddToManager()
{
    if (Transform* transform = QueryTransform())
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = GetAudioManager())
        manager->AddListener(*this);
    ApplyFilters();
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = GetAudioManager())
        manager->RemoveListener(*this);
}

void AudioListener::ApplyFilters()
{
    AudioManager* manager = GetAudioManager();
    GameObject* gameObject = GetGameObjectPtr();
    if (manager == nullptr || gameObject == nullptr)
        return;
    kit::ChannelGroup* group = manager->GetGroup(AudioManager::kFXIgnoreVol);
    if (group == nullptr)
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        kit::Dsp* dsp = nullptr;
        if (auto* filter = dynamic_cast<AudioFilter*>(component))
            dsp = filter->GetDSP();
        else if (component != nullptr)
            dsp = GetCustomFilterDSP(*component, true);
        if (dsp == nullptr)
            continue;
        if (int r = dsp->Remove(); r != kit::kOk)
            ErrorString(kit::ErrorText(r));
        if (int r = group->AddDSP(dsp); r != kit::kOk)
            ErrorString(kit::ErrorText(r));
    }
}

void AudioListener::ReleaseFilters()
{
    if (GameObject* gameObject = GetGameObjectPtr())
    {
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (auto* filter = dynamic_cast<AudioFilter*>(gameObject->GetComponentAtIndex(i)))
                filter->ReleaseDSP();
        ReleaseCustomFilterDSPs(*gameObject);
    }
}

void AudioListener::Update3D()
{
    Transform* transform = QueryTransform();
    AudioManager* manager = GetAudioManager();
    if (transform == nullptr || manager == nullptr)
        return;
    const Vector3f position = transform->GetPosition();
    Vector3f velocity;
    if (const TimeManager* time = GetTimeManager())
        velocity = (position - m_LastPosition) * time->GetInvDeltaTime();
    const kit::Vector3 p{position.x, position.y, position.z};
    const kit::Vector3 v{velocity.x, velocity.y, velocity.z};
    manager->SetListenerAttributes(p, v, Normalized(transform->TransformDirection(Vector3f(0, 1, 0))),
                                   Normalized(transform->TransformDirection(Vector3f(0, 0, 1))));
    m_LastPosition = position;
}

void AudioListener::FrameUpdate()
{
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 2)
        Update3D();
}

void AudioListener::StepUpdate()
{
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = AudioManager::GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 1)
        Update3D();
}

} // namespace Orvex
