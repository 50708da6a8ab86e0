#pragma once

// The objects that use an animation asset (animators, controllers), by
// instance ID, so that a change to the asset reaches each of them as an
// argument-less engine message.

#include "engine/core/messages/MessageIdentifier.h"

#include <vector>

namespace Orvex
{
class Object;

// Named apart from the host's UserList (mutual links between objects):
// both are linked into the player.
class AssetUsers
{
public:
    void Add(Object& user);
    void Remove(Object& user);
    int GetCount() const { return static_cast<int>(m_Users.size()); }
    bool Contains(const Object& user) const;
    // Sends the message to every user, last first; a receiver may remove users.
    void Notify(const MessageIdentifier& message) const;

private:
    std::vector<int> m_Users;
};

} // namespace Orvex
