#include "cloud/storage/RegistryValues.h"

#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/framework/io/AppData.h"
#include "cloud/framework/util/RegistryAccessor.h"

#include <sys/xattr.h>

namespace tmv
{

void setRegistryValue(const std::string& key, const std::string& value)
{
    util::RegistryAccessor accessor;
    util::JSON& registry = accessor.getRegistry();
    // operator[] turns a null "cloud" into an object and refuses any other
    // kind before anything is changed.
    util::JSON& cloud = registry["cloud"];
    if (!cloud.isNull() && !cloud.isObject())
        cloud.checkType(util::JSON::TYPE_OBJECT);
    cloud[key] = value;
}

std::string getRegistryValue(const std::string& key)
{
    return getCloudRegistryValue(key);
}

std::string getAccountUUID()
{
    return getAccountUuid();
}

void resetAccountUUID()
{
    renewAccountUuid();
}

bool excludeFromBackup(const std::string& relativePath)
{
    const std::string path = io::getAppDataPath() + "/" + relativePath;
    return setxattr(path.c_str(), "user.xdg.robots.backup", "false", 5, 0) == 0;
}

} // namespace tmv
