// Internal calls of OrvexEngine.MasterServer. Without the master-server
// interface (before the player made its managers) reads give empty answers
// and commands do nothing.

#include "engine/network/MasterServerInterface.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <string>

namespace Orvex
{
namespace
{
// A null managed string becomes an empty one, so the commands below can pass script arguments on
// without checking each.
std::string Text(ScriptingStringPtr text)
{
    return text != nullptr ? ScriptingStringToStdString(text) : std::string();
}

// The one bounds check for host lookups: with three hosts, -1 and 3 both give null. The result
// points into the interface's own list, so it is good only while that list stays unchanged; the
// callers below copy what they need from it at once and do not keep it.
const HostData* Host(std::int32_t index)
{
    const MasterServerInterface* master = GetMasterServerInterface();
    if (master == nullptr || index < 0 || size_t(index) >= master->GetHostList().size())
        return nullptr;
    return &master->GetHostList()[size_t(index)];
}
} // namespace

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_MasterServer_get_ipAddress()
{
    const MasterServerInterface* master = GetMasterServerInterface();
    return CreateScriptingStringFromStdString(master != nullptr ? master->GetMasterServerHost() : "");
}

ORVEX_INTERNAL_CALL void OrvexEngine_MasterServer_set_ipAddress(ScriptingStringPtr host)
{
    // Host and port are set together in one call, so the current port is read back and passed
    // along; the port setter does the same with the host.
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->SetMasterServerAddress(Text(host), master->GetMasterServerPort());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_MasterServer_get_port()
{
    const MasterServerInterface* master = GetMasterServerInterface();
    return master != nullptr ? master->GetMasterServerPort() : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_MasterServer_set_port(std::int32_t port)
{
    MasterServerInterface* master = GetMasterServerInterface();
    // The range is checked before the cast to 16 bits, which would turn 65536 into 0 and 65537
    // into 1. A port outside 1 to 65535 is ignored and the old one stays.
    if (master != nullptr && port > 0 && port <= 0xFFFF)
        master->SetMasterServerAddress(master->GetMasterServerHost(), std::uint16_t(port));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_MasterServer_get_updateRate()
{
    const MasterServerInterface* master = GetMasterServerInterface();
    return master != nullptr ? master->GetUpdateRate() : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_MasterServer_set_updateRate(std::int32_t seconds)
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->SetUpdateRate(seconds);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_MasterServer_get_dedicatedServer()
{
    const MasterServerInterface* master = GetMasterServerInterface();
    return master != nullptr && master->IsDedicatedServer();
}

ORVEX_INTERNAL_CALL void OrvexEngine_MasterServer_set_dedicatedServer(MonoBoolean dedicated)
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->SetDedicatedServer(dedicated != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_MasterServer_Internal_RegisterHost(ScriptingStringPtr gameType,
                                                                        ScriptingStringPtr gameName,
                                                                        ScriptingStringPtr comment)
{
    // Each text is converted on its own, so a null comment registers as an empty one and does not
    // stop the call.
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->RegisterHost(Text(gameType), Text(gameName), Text(comment));
}

ORVEX_INTERNAL_CALL void OrvexEngine_MasterServer_UnregisterHost()
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->UnregisterHost();
}

ORVEX_INTERNAL_CALL void OrvexEngine_MasterServer_Internal_RequestHostList(ScriptingStringPtr gameType)
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->QueryHostList(Text(gameType));
}

ORVEX_INTERNAL_CALL void OrvexEngine_MasterServer_ClearHostList()
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->ClearHostList();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_MasterServer_Internal_GetHostCount()
{
    const MasterServerInterface* master = GetMasterServerInterface();
    // Gives scripts the upper bound for the host index. The list is looked up afresh in every
    // call, so an index that a shorter list no longer covers reads as 0 or empty text.
    return master != nullptr ? std::int32_t(master->GetHostList().size()) : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_MasterServer_Internal_GetHostNumber(std::int32_t index, std::int32_t field)
{
    const HostData* host = Host(index);
    if (host == nullptr)
        return 0;
    // The field numbers are a contract with the managed caller, so changing one here means
    // changing it there too. They are separate from those of the text call below: 3 is the port
    // here and the host tag there. An unknown field gives 0, as a missing host does, which the
    // caller can't tell from a real 0.
    switch (field)
    {
    case 0:
        return host->useNat;
    case 1:
        return host->connectedPlayers;
    case 2:
        return host->playerLimit;
    case 3:
        return host->port;
    case 4:
        return host->passwordProtected ? 1 : 0;
    default:
        return 0;
    }
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_MasterServer_Internal_GetHostText(std::int32_t index,
                                                                                     std::int32_t field)
{
    const HostData* host = Host(index);
    std::string text;
    if (host != nullptr)
    {
        switch (field)
        {
        case 0:
            text = host->gameType;
            break;
        case 1:
            text = host->gameName;
            break;
        case 2:
            text = host->comment;
            break;
        case 3:
            text = host->hostTag;
            break;
        case 4:
            // All addresses travel as one string with a newline between them and none at the end:
            // entries a and b become a, newline, b. The separator depends on the text so far, not
            // on the position, so an empty first entry leaves no leading newline.
            for (const std::string& ip : host->ip)
                text += (text.empty() ? "" : "\n") + ip;
            break;
        default:
            break;
        }
    }
    // A missing host or an unknown field arrives here with the text still empty, so the script
    // gets an empty string for it.
    return CreateScriptingStringFromStdString(text);
}

} // namespace Orvex
