// The matchmaker families: one offline and one online matchmaker for the
// identity service, and trampolines into the scripts' callback tables.

#include "cloud/bindings/MatchmakerExports.h"

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/matchmaking/OfflineMatchmaker.h"
#include "cloud/matchmaking/OnlineMatchmaker.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using tmv::matchmaking::OfflineMatchmaker;
using tmv::matchmaking::OnlineMatchmaker;

struct OfflineCallbacks
{
    HalveryOfflineGetAttributes getAttributes = nullptr;
    HalveryOfflineSetAttributes setAttributes = nullptr;
    HalveryOfflineMatchUsers matchUsers = nullptr;
};

struct OnlineCallbacks
{
    HalveryOnlineJoinLobby joinLobby = nullptr;
    HalveryOnlineLeaveLobby leaveLobby = nullptr;
    HalveryOnlineFetchLobbies fetchLobbies = nullptr;
};

// A matchmaker and the identity service it was made for.
template <class M>
struct Held
{
    std::unique_ptr<M> matchmaker;
    tmv::HalveryIdentity* identity = nullptr;

    void create()
    {
        matchmaker.reset();
        identity = Halvery::Orvex::bridgeIdentity();
        if (identity)
            matchmaker = std::make_unique<M>(identity);
    }
    M* live() const
    {
        if (!matchmaker || Halvery::Orvex::bridgeIdentity() != identity)
            return nullptr;
        return matchmaker.get();
    }
};

OfflineCallbacks g_offlineCallbacks;
OnlineCallbacks g_onlineCallbacks;
Held<OfflineMatchmaker> g_offline;
Held<OnlineMatchmaker> g_online;

std::string text(const char* value)
{
    return value ? value : "";
}

std::string jsonArray(const std::vector<std::string>& values)
{
    std::string out;
    Halvery::Orvex::stringVectorToJsonArray(values, out);
    return out;
}

HalveryMatchmakerResponse response(const OnlineMatchmaker::Response& r)
{
    return HalveryMatchmakerResponse{r.message.c_str(), r.code};
}

} // namespace

extern "C" {

void _halvery_offlinematchmaker_initialize()
{
    g_offline.create();
}

void _halvery_offlinematchmaker_destroy()
{
    g_offline.matchmaker.reset();
    g_offline.identity = nullptr;
}

void _halvery_offlinematchmaker_setCallbacks(HalveryOfflineGetAttributes getAttributes,
                                             HalveryOfflineSetAttributes setAttributes,
                                             HalveryOfflineMatchUsers matchUsers)
{
    g_offlineCallbacks = OfflineCallbacks{getAttributes, setAttributes, matchUsers};
}

void _halvery_offlinematchmaker_getAttributes(intptr_t handlerId)
{
    if (OfflineMatchmaker* matchmaker = g_offline.live())
        matchmaker->getAttributes([handlerId](OfflineMatchmaker::ResultCode code,
                                              const tmv::matchmaking::AttributeMap& attributes) {
            if (g_offlineCallbacks.getAttributes)
                g_offlineCallbacks.getAttributes(handlerId, code,
                                                 tmv::matchmaking::variantMapToJson(attributes).toString().c_str());
        });
}

void _halvery_offlinematchmaker_setAttributes(const char* attributesJson, intptr_t handlerId)
{
    if (OfflineMatchmaker* matchmaker = g_offline.live())
        matchmaker->setAttributes(tmv::matchmaking::jsonToMapOfVariant(text(attributesJson).c_str()),
                                  [handlerId](OfflineMatchmaker::ResultCode code) {
                                      if (g_offlineCallbacks.setAttributes)
                                          g_offlineCallbacks.setAttributes(handlerId, code);
                                  });
}

void _halvery_offlinematchmaker_matchUsers(const char* matchName, const char* attributesJson, intptr_t handlerId,
                                           int32_t amount)
{
    if (OfflineMatchmaker* matchmaker = g_offline.live())
        matchmaker->matchUsers(
            text(matchName), tmv::matchmaking::jsonToMapOfVariant(text(attributesJson).c_str()),
            [handlerId](OfflineMatchmaker::ResultCode code, const std::vector<std::string>& ids) {
                if (g_offlineCallbacks.matchUsers)
                    g_offlineCallbacks.matchUsers(handlerId, code, jsonArray(ids).c_str());
            },
            amount);
}

void _halvery_onlinematchmaker_initialize()
{
    g_online.create();
}

void _halvery_onlinematchmaker_destroy()
{
    g_online.matchmaker.reset();
    g_online.identity = nullptr;
}

void _halvery_onlinematchmaker_setCallbacks(HalveryOnlineJoinLobby joinLobby, HalveryOnlineLeaveLobby leaveLobby,
                                            HalveryOnlineFetchLobbies fetchLobbies)
{
    g_onlineCallbacks = OnlineCallbacks{joinLobby, leaveLobby, fetchLobbies};
}

void _halvery_onlinematchmaker_joinlobby(const char* lobbyName, int32_t timeout, intptr_t handlerId)
{
    if (OnlineMatchmaker* matchmaker = g_online.live())
        matchmaker->joinLobby(text(lobbyName), timeout,
                              [handlerId](const OnlineMatchmaker::Response& r, const std::vector<std::string>& ids,
                                          const std::string& flowId) {
                                  if (g_onlineCallbacks.joinLobby)
                                      g_onlineCallbacks.joinLobby(handlerId, response(r), jsonArray(ids).c_str(),
                                                                  flowId.c_str());
                              });
}

void _halvery_onlinematchmaker_leavelobby(const char* lobbyName, intptr_t handlerId)
{
    if (OnlineMatchmaker* matchmaker = g_online.live())
        matchmaker->leaveLobby(text(lobbyName), [handlerId](const OnlineMatchmaker::Response& r) {
            if (g_onlineCallbacks.leaveLobby)
                g_onlineCallbacks.leaveLobby(handlerId, response(r));
        });
}

void _halvery_onlinematchmaker_fetchLobbies(intptr_t handlerId)
{
    if (OnlineMatchmaker* matchmaker = g_online.live())
        matchmaker->fetchLobbies([handlerId](const OnlineMatchmaker::Response& r,
                                             const std::vector<std::string>& names) {
            if (g_onlineCallbacks.fetchLobbies)
                g_onlineCallbacks.fetchLobbies(handlerId, response(r), jsonArray(names).c_str());
        });
}

} // extern "C"
