#include "cloud/core/storage/CloudRegistry.h"

#include "cloud/framework/pf/InstallationID.h"
#include "cloud/framework/pf/UUID.h"
#include "cloud/framework/util/RegistryAccessor.h"

namespace tmv
{

std::string getCloudRegistryValue(const std::string& key)
{
    util::RegistryAccessor accessor;
    const util::JSON& registry = accessor.getRegistry();
    if (!registry.hasObject("cloud"))
        return "";
    const util::JSON& cloud = registry.getValue("cloud");
    return cloud.hasString(key) ? cloud.getString(key) : "";
}

void setCloudRegistryValue(const std::string& key, const std::string& text)
{
    util::RegistryAccessor accessor;
    util::JSON& registry = accessor.getRegistry();
    if (!registry.hasObject("cloud"))
        registry["cloud"] = util::JSON::ObjectType();
    registry["cloud"][key] = text;
}

std::string getAccountUuid()
{
    util::RegistryAccessor accessor;
    util::JSON& registry = accessor.getRegistry();
    if (!registry.hasObject("id"))
        registry["id"] = util::JSON::ObjectType();
    util::JSON& id = registry["id"];
    if (!id.hasString("accountUUID"))
        id["accountUUID"] = pf::getInstallationID();
    return id.getString("accountUUID");
}

void renewAccountUuid()
{
    pf::UUID uuid;
    const std::string text = uuid.generateUUID();
    util::RegistryAccessor accessor;
    util::JSON& registry = accessor.getRegistry();
    if (!registry.hasObject("id"))
        registry["id"] = util::JSON::ObjectType();
    registry["id"]["accountUUID"] = text;
}

} // namespace tmv
