#pragma once

// The social manager's exports: sharing, app requests and the networks'
// global parameters for the scripts. The caller's two delegates travel as
// handles; results reach the registered callbacks inside _halvery_update.
// Main thread only.

#include "cloud/socialnetwork/SocialRecords.h"

#include <cstdint>

extern "C" {

struct HalverySharingRequest
{
    int32_t sharingType;
    const char* title;
    const char* text;
    const char* imageURL;
    const char* url;
};

struct HalveryAppRequestInternal
{
    int32_t userInteractionMode;
    const char* userIds; // JSON array text
    const char* title;
    const char* message;
};

typedef void (*HalveryShareSuccessHandler)(const char* postId, int32_t service, intptr_t successHandle,
                                           intptr_t errorHandle);
typedef void (*HalverySendAppRequestSuccessHandler)(int32_t service, intptr_t successHandle, intptr_t errorHandle);
typedef void (*HalverySocialErrorHandler)(int32_t error, int32_t service, intptr_t successHandle, intptr_t errorHandle);

void _halvery_social_manager_setCallbacks(HalveryShareSuccessHandler shareSuccess,
                                          HalverySendAppRequestSuccessHandler appRequestSuccess,
                                          HalverySocialErrorHandler error);
void _halvery_social_manager_share(const HalverySharingRequest* request, int32_t service, intptr_t successHandle,
                                   intptr_t errorHandle);
void _halvery_social_manager_send_app_request(const HalveryAppRequestInternal* request, int32_t service,
                                              intptr_t successHandle, intptr_t errorHandle);
// A malloc block the caller frees: the parameters as one JSON object.
char* _halvery_social_get_social_network_global_parameters();
void _halvery_social_set_social_network_global_parameters(const char* parametersText);

} // extern "C"

namespace Halvery::Orvex
{

// Queue the manager's answer for the scripts: status 1 reaches the success
// callback, 0 the error callback as Cancelled, anything else as Failed.
void deliverSharingResult(const social::SharingResponse& response, intptr_t successHandle, intptr_t errorHandle);
void deliverAppRequestResult(const social::Response& response, intptr_t successHandle, intptr_t errorHandle);

} // namespace Halvery::Orvex
