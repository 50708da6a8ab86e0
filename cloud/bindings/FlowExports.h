#pragma once

// The C functions of the realtime flow, called by name from the scripts.
// Conventions of HalveryExports.h. One flow at a time, made on first need
// and replaced once it has ended. Byte pointers and texts handed to the
// callbacks are valid during the call only.

#include <cstdint>

extern "C" {

struct HalveryFlowResponse
{
    const char* message;
    int32_t code;
};

using HalveryFlowData = void (*)(const uint8_t* data, int32_t length);
using HalveryFlowState = void (*)(int32_t state);
using HalveryFlowCreated = void (*)(intptr_t handle, HalveryFlowResponse response, const char* flowId);
using HalveryFlowJoined = void (*)(intptr_t handle, HalveryFlowResponse response);
using HalveryFlowParticipant = void (*)(const char* accountId, int32_t state);

void _halvery_flow_initialize();
void _halvery_flow_destroy();
void _halvery_flow_setCallbacks(HalveryFlowData data, HalveryFlowState state, HalveryFlowCreated created,
                                HalveryFlowJoined joined, HalveryFlowParticipant participant);
void _halvery_flow_create(const char* participantsText, uint32_t ttl, intptr_t handle);
void _halvery_flow_join(const char* flowId, intptr_t handle);
void _halvery_flow_send(const uint8_t* data, int32_t length);
void _halvery_flow_setRecipients(const char* accountIdsText);
void _halvery_flow_clearRecipients();
char* _halvery_flow_getFlowId();
char* _halvery_flow_getParticipantsJson();
void _halvery_flow_disconnect();
int32_t _halvery_flow_getConnectionState();

} // extern "C"
