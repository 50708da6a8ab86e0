#pragma once

// The value types that name and describe actors of the messaging service.
// Each owns its data; copies are deep.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tmv::messaging
{

// Names one actor: its kind ("u" for players) and its id within the kind,
// empty for the player's own actor and for one not created yet.
class ActorHandle
{
public:
    ActorHandle();
    ActorHandle(const std::string& type, const std::string& id);
    ActorHandle(const ActorHandle& other);
    ActorHandle& operator=(const ActorHandle& other);
    ~ActorHandle();

    const std::string& getType() const;
    const std::string& getId() const;
    std::string& getId();
    void setId(const std::string& id);

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

// Which accounts may read or write an actor, ordered by account id.
class ActorPermissions
{
public:
    enum Permission : int32_t
    {
        None = 0,
        Read = 1,
        Write = 2,
        ReadWrite = 3,
    };

    ActorPermissions();
    ActorPermissions(const ActorPermissions& other);
    ActorPermissions& operator=(const ActorPermissions& other);
    ~ActorPermissions();

    // Throws CloudServiceException (-1) for an empty account id or a level
    // outside 0..3. An account already present keeps its level.
    void setPermission(const std::string& accountId, int32_t permission);
    const std::map<std::string, Permission>& getPermissions() const;

private:
    std::unique_ptr<std::map<std::string, Permission>> m_permissions;
};

// What the service reports about an actor.
class ActorInfo
{
public:
    ActorInfo(const std::string& ownerAccountId, const std::map<std::string, std::string>& relations,
              const std::map<std::string, std::string>& properties, const ActorPermissions& permissions,
              const std::string& metadata, int32_t entitySize);
    ActorInfo(const ActorInfo& other);
    ActorInfo& operator=(const ActorInfo& other);
    ~ActorInfo();

    const std::string& getOwnerAccountId() const;
    const std::map<std::string, std::string>& getRelations() const;
    const std::map<std::string, std::string>& getProperties() const;
    const ActorPermissions& getPermissions() const;
    ActorPermissions& getPermissions();
    const std::string& getMetadata() const;
    int32_t getEntitySize() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace tmv::messaging
