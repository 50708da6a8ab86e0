#pragma once

// Base of everything an animator state plays (here only AnimationClip). It
// keeps the objects that use the motion so that a change reaches each of them
// as the "OnDidModifyMotion" message.

#include "engine/core/messages/MessageIdentifier.h"
#include "engine/core/object/NamedObject.h"

#include <vector>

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

    void AddUser(Object& user);
    void RemoveUser(Object& user);
    int GetUserCount() const { return static_cast<int>(m_Users.size()); }
    // Sends the message to every user, last first; a receiver may remove users.
    void NotifyUsers(const MessageIdentifier& message);

private:
    std::vector<int> m_Users; // instance IDs
};

} // namespace Orvex
