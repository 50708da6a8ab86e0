// The realtime flow family: one flow for the identity service and
// trampolines into the scripts' five callbacks.

#include "cloud/bindings/FlowExports.h"

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/flow/Flow.h"
#include "cloud/framework/util/JSON.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using tmv::flow::Flow;

struct Callbacks
{
    HalveryFlowData data = nullptr;
    HalveryFlowState state = nullptr;
    HalveryFlowCreated created = nullptr;
    HalveryFlowJoined joined = nullptr;
    HalveryFlowParticipant participant = nullptr;
};

Callbacks g_callbacks;
std::unique_ptr<Flow> g_flow;
tmv::HalveryIdentity* g_flowIdentity = nullptr;

void destroyFlow()
{
    g_flow.reset();
    g_flowIdentity = nullptr;
}

// The flow, when there is one for the current identity service.
Flow* liveFlow()
{
    if (g_flow && Halvery::Orvex::bridgeIdentity() != g_flowIdentity)
        destroyFlow();
    return g_flow.get();
}

Flow* ensureFlow()
{
    if (liveFlow() && g_flow->getConnectionState() == Flow::Disconnected)
        destroyFlow();
    if (g_flow)
        return g_flow.get();
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    if (!identity)
        return nullptr;
    g_flow = std::make_unique<Flow>(identity, [](Flow::ConnectionState state) {
        if (g_callbacks.state)
            g_callbacks.state(state);
    });
    g_flowIdentity = identity;
    g_flow->setDataReceivedHandler([](const std::vector<uint8_t>& bytes) {
        if (g_callbacks.data)
            g_callbacks.data(bytes.data(), static_cast<int32_t>(bytes.size()));
    });
    g_flow->setParticipantStateChangedHandler([](const Flow::Participant& participant) {
        if (g_callbacks.participant)
            g_callbacks.participant(participant.accountId.c_str(), participant.connectionState);
    });
    return g_flow.get();
}

HalveryFlowResponse response(const Flow::Response& r)
{
    return HalveryFlowResponse{r.message.c_str(), r.code};
}

char* copy(const std::string& text)
{
    return Halvery::Orvex::copyForScript(text.c_str(), text.size());
}

} // namespace

extern "C" {

void _halvery_flow_initialize()
{
    ensureFlow();
}

void _halvery_flow_destroy()
{
    destroyFlow();
}

void _halvery_flow_setCallbacks(HalveryFlowData data, HalveryFlowState state, HalveryFlowCreated created,
                                HalveryFlowJoined joined, HalveryFlowParticipant participant)
{
    g_callbacks = Callbacks{data, state, created, joined, participant};
}

void _halvery_flow_create(const char* participantsText, uint32_t ttl, intptr_t handle)
{
    Flow* flow = ensureFlow();
    if (!flow)
        return;
    std::vector<std::string> accounts;
    Halvery::Orvex::jsonArrayToStringVector(participantsText, accounts);
    flow->create(accounts, static_cast<long>(ttl), [handle](const Flow::Response& r, const std::string& flowId) {
        if (g_callbacks.created)
            g_callbacks.created(handle, response(r), flowId.c_str());
    });
}

void _halvery_flow_join(const char* flowId, intptr_t handle)
{
    Flow* flow = ensureFlow();
    if (!flow)
        return;
    flow->join(flowId ? flowId : "", [handle](const Flow::Response& r) {
        if (g_callbacks.joined)
            g_callbacks.joined(handle, response(r));
    });
}

void _halvery_flow_send(const uint8_t* data, int32_t length)
{
    Flow* flow = liveFlow();
    if (flow && data && length >= 1)
        flow->send(std::vector<uint8_t>(data, data + length));
}

void _halvery_flow_setRecipients(const char* accountIdsText)
{
    if (Flow* flow = liveFlow())
    {
        std::vector<std::string> accounts;
        Halvery::Orvex::jsonArrayToStringVector(accountIdsText, accounts);
        flow->setRecipients(accounts);
    }
}

void _halvery_flow_clearRecipients()
{
    if (Flow* flow = liveFlow())
        flow->clearRecipients();
}

char* _halvery_flow_getFlowId()
{
    Flow* flow = liveFlow();
    return copy(flow ? flow->getFlowId() : "");
}

char* _halvery_flow_getParticipantsJson()
{
    Flow* flow = liveFlow();
    if (!flow)
        return copy("");
    util::JSON::ArrayType list;
    for (const auto& participant : flow->getParticipants())
    {
        util::JSON entry;
        entry["accountId"] = participant.accountId;
        entry["connectionState"] = static_cast<int32_t>(participant.connectionState);
        list.push_back(entry);
    }
    return copy(util::JSON(list).toString());
}

void _halvery_flow_disconnect()
{
    Flow* flow = liveFlow();
    if (flow && (flow->getConnectionState() == Flow::Connecting || flow->getConnectionState() == Flow::Connected))
        destroyFlow();
}

int32_t _halvery_flow_getConnectionState()
{
    Flow* flow = liveFlow();
    return flow ? flow->getConnectionState() : Flow::Disconnected;
}

} // extern "C"
