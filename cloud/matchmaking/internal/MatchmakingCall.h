#pragma once

// What both matchmakers share: the service's request type and one
// authorised call for the player's identity.

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/identity/HalveryIdentity.h"

namespace tmv::matchmaking::internal
{

// Service "matchmaking", version "1.0".
class MatchmakingRequest : public HalveryRequest
{
public:
    explicit MatchmakingRequest(const std::string& path) : HalveryRequest("matchmaking", "1.0", path) {}
};

// POST (send) or GET with the identity's own token; a refused or missing
// answer throws CloudServiceException.
inline net::HttpResponse call(HalveryIdentity* identity, const HalveryRequest& request, bool post)
{
    Identity* user = identity->getIdentity();
    if (!user)
        throw CloudServiceException("No identity", -1);
    NetworkAccessProxy& proxy = CloudNetworkAccessProxy::getInstance();
    return post ? executeAuthorizedSend(proxy, *user, request, Identity::RequireOwnToken)
                : executeAuthorizedGet(proxy, *user, request, Identity::RequireOwnToken);
}

} // namespace tmv::matchmaking::internal
