#include "cloud/framework/pf/InstallationID.h"

#include "cloud/framework/io/AppData.h"
#include "cloud/framework/io/FileSystem.h"
#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/pf/UUID.h"

#include <cctype>
#include <mutex>
#include <vector>

namespace pf
{

namespace
{

const char* const FILE_NAME = "pellbrook.installationID";

bool isUUID(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string load()
{
    try
    {
        if (!io::appDataFileExists(FILE_NAME))
            return "";
        io::AppDataInputStream in(FILE_NAME);
        std::vector<char> bytes;
        io::readAll(bytes, in);
        return std::string(bytes.begin(), bytes.end());
    }
    catch (const lang::Exception& e)
    {
        LANG_LOG("pf::InstallationID", lang::log::ERROR, "Cannot read the installation identifier: %s", e.what());
        return "";
    }
}

} // namespace

std::string getInstallationID()
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::string id = load();
    if (isUUID(id))
        return id;
    id = UUID().generateUUID();
    try
    {
        const std::string folder = io::getAppDataPath();
        if (!folder.empty() && !io::isDirectory(folder))
            io::createDirectory(folder, true);
        lang::Ptr<io::AppDataOutputStream> out = io::openAppDataOutputStream(FILE_NAME, false);
        out->write(id.data(), static_cast<int32_t>(id.size()));
    }
    catch (const lang::Exception& e)
    {
        LANG_LOG("pf::InstallationID", lang::log::ERROR, "Cannot store the installation identifier: %s", e.what());
    }
    return id;
}

} // namespace pf
