#pragma once

// The ear of the scene: while enabled it is registered with the audio
// manager, gives the kit's listener its game object's position, velocity and
// orientation each frame (or fixed step under a rigid body), and puts the
// filter units on its game object into the "FX_IgnoreVol" group so they
// process every source that does not bypass listener effects.

#include "engine/audio/AudioSource.h"

namespace Orvex
{
class AudioListener : public AudioBehaviour
{
    ORVEX_OBJECT_CLASS(AudioListener, AudioBehaviour, kAudioListenerClassID)
public:
    AudioListener(MemoryLabel label, ObjectCreationMode mode);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();
    void AddToManager() override;
    void RemoveFromManager() override;

    void ApplyFilters();
    void ReleaseFilters();
    void Update3D();
    void FrameUpdate();
    void StepUpdate();
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    ListNode<AudioListener>& GetListNode() { return m_ListNode; }

private:
    void OnDidAddComponent() { ApplyFilters(); }
    Vector3f m_LastPosition;
    int m_VelocityUpdateMode = 0;
    ListNode<AudioListener> m_ListNode;
};

} // namespace Orvex
