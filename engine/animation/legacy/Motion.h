#pragma once

// Base of everything an animator state plays (here only AnimationClip). It
// keeps the objects that use the motion so that a change reaches each of them
// as the "OnDidModifyMotion" message.

#include "engine/animation/legacy/AssetUsers.h"
#include "engine/core/object/NamedObject.h"

namespace Orvex
{
class Motion : public NamedObject
{
    ORVEX_OBJECT_CLASS(Motion, NamedObject, kMotionClassID)
public:
    Motion(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~Motion() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AddUser(Object& user) { m_Users.Add(user); }
    void RemoveUser(Object& user) { m_Users.Remove(user); }
    int GetUserCount() const { return m_Users.GetCount(); }
    // Sends the message to every user, last first; a receiver may remove users.
    void NotifyUsers(const MessageIdentifier& message) { m_Users.Notify(message); }

private:
    AssetUsers m_Users;
};

} // namespace Orvex
