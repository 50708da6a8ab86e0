#include "cloud/messaging/ActorTypes.h"

#include "cloud/core/requests/CloudServiceException.h"

namespace tmv::messaging
{

struct ActorHandle::Data
{
    std::string type;
    std::string id;
};

ActorHandle::ActorHandle() : m_data(std::make_unique<Data>()) {}

ActorHandle::ActorHandle(const std::string& type, const std::string& id) : m_data(std::make_unique<Data>(Data{type, id}))
{
}

ActorHandle::ActorHandle(const ActorHandle& other) : m_data(std::make_unique<Data>(*other.m_data)) {}

ActorHandle& ActorHandle::operator=(const ActorHandle& other)
{
    *m_data = *other.m_data;
    return *this;
}

ActorHandle::~ActorHandle() = default;

const std::string& ActorHandle::getType() const
{
    return m_data->type;
}

const std::string& ActorHandle::getId() const
{
    return m_data->id;
}

std::string& ActorHandle::getId()
{
    return m_data->id;
}

void ActorHandle::setId(const std::string& id)
{
    m_data->id = id;
}

ActorPermissions::ActorPermissions() : m_permissions(std::make_unique<std::map<std::string, Permission>>()) {}

ActorPermissions::ActorPermissions(const ActorPermissions& other)
    : m_permissions(std::make_unique<std::map<std::string, Permission>>(*other.m_permissions))
{
}

ActorPermissions& ActorPermissions::operator=(const ActorPermissions& other)
{
    *m_permissions = *other.m_permissions;
    return *this;
}

ActorPermissions::~ActorPermissions() = default;

void ActorPermissions::setPermission(const std::string& accountId, int32_t permission)
{
    if (accountId.empty())
        throw CloudServiceException("ActorPermission::setPermission: Invalid 'accountId' parameter.", -1);
    if (static_cast<uint32_t>(permission) > ReadWrite)
        throw CloudServiceException("ActorPermission::setPermission: Invalid 'permissions' parameter.", -1);
    m_permissions->emplace(accountId, static_cast<Permission>(permission));
}

const std::map<std::string, ActorPermissions::Permission>& ActorPermissions::getPermissions() const
{
    return *m_permissions;
}

struct ActorInfo::Data
{
    std::map<std::string, std::string> relations;
    std::map<std::string, std::string> properties;
    ActorPermissions permissions;
    std::string ownerAccountId;
    std::string metadata;
    int32_t entitySize = 0;
};

ActorInfo::ActorInfo(const std::string& ownerAccountId, const std::map<std::string, std::string>& relations,
                     const std::map<std::string, std::string>& properties, const ActorPermissions& permissions,
                     const std::string& metadata, int32_t entitySize)
    : m_data(std::make_unique<Data>(Data{relations, properties, permissions, ownerAccountId, metadata, entitySize}))
{
}

ActorInfo::ActorInfo(const ActorInfo& other) : m_data(std::make_unique<Data>(*other.m_data)) {}

ActorInfo& ActorInfo::operator=(const ActorInfo& other)
{
    *m_data = *other.m_data;
    return *this;
}

ActorInfo::~ActorInfo() = default;

const std::string& ActorInfo::getOwnerAccountId() const
{
    return m_data->ownerAccountId;
}

const std::map<std::string, std::string>& ActorInfo::getRelations() const
{
    return m_data->relations;
}

const std::map<std::string, std::string>& ActorInfo::getProperties() const
{
    return m_data->properties;
}

const ActorPermissions& ActorInfo::getPermissions() const
{
    return m_data->permissions;
}

ActorPermissions& ActorInfo::getPermissions()
{
    return m_data->permissions;
}

const std::string& ActorInfo::getMetadata() const
{
    return m_data->metadata;
}

int32_t ActorInfo::getEntitySize() const
{
    return m_data->entitySize;
}

} // namespace tmv::messaging
