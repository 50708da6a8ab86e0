#pragma once

// Talks to the cloud ads API for one placement: fetch() posts "ad" with the
// configuration's parameters and turns the answer into a flat map of
// strings; the track operations post "track/image", "track/link" and
// "track/video". Both block and run on the ads manager's worker; results
// reach listeners only as posted events, on the thread that runs the
// framework's event queue. Nothing throws to the caller.
//
// States: Initial -> Loading (fetch starts; a fetch while Loading does
// nothing) -> Ready (the answer has "type") or Failed (no "type": the whole
// answer is announced; request failure: an empty map; a second failure in
// a row announces nothing).

#include "cloud/ads/Config.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Object.h"

#include <map>
#include <string>

namespace tmv::ads
{

using AdParams = std::map<std::string, std::string>;

class AdRequester : public lang::Object
{
public:
    enum State
    {
        Initial = 0,
        Loading = 1,
        Ready = 2,
        Failed = 3,
    };

    // (placement, new state, the answer's fields or an empty map)
    const lang::event::Event<void(const std::string&, State, const AdParams&)> stateChanged;
    // (placement, path, success, voucher id)
    const lang::event::Event<void(const std::string&, const std::string&, bool, std::string)> trackingResult;

    // Main thread: fills the process's user-agent line while it is empty.
    AdRequester(const std::string& placement, Config* config);

    void fetch(int width, int height, bool usePassback);
    // percentComplete -1: none is sent. An empty id only logs.
    void sendTrackingEvent(const std::string& path, const std::string& idKey, const std::string& id,
                           int percentComplete);
    void trackImage(const std::string& adId) { sendTrackingEvent("track/image", "adId", adId, -1); }
    void trackLink(const std::string& linkId) { sendTrackingEvent("track/link", "linkId", linkId, -1); }
    void trackLink(const std::string& linkId, int percentComplete)
    {
        sendTrackingEvent("track/link", "linkId", linkId, percentComplete);
    }
    void trackVideo(const std::string& adId, int percentComplete)
    {
        sendTrackingEvent("track/video", "adId", adId, percentComplete);
    }

    State getState();
    std::string getPlacement() const { return m_placement; }
    // Extra values for the "cs" of tracking requests (device values win).
    void setTrackingParams(const AdParams& params);

    // "User-Agent: " and the web view's user agent; empty until the first
    // requester was made.
    static std::string getUserAgentHeader();
    static void addUserAgentHeader(tmv::HalveryRequest& request);

private:
    void failFetch(const std::exception& error);
    void moveTo(State state, const AdParams& answer);

    std::string m_placement;
    State m_state = Initial;
    AdParams m_trackingParams;
    std::string m_passbackInUse;
    std::string m_pendingPassback;
    // The kind of failure last told; the same kind again is not told until
    // an answer comes (one message per failure, not per retry).
    std::string m_toldFailure;
    lang::Mutex m_mutex;
    Config* m_config;
};

// The members of an "ad" answer: strings as their text, every other value
// as compact JSON. Throws the JSON reader's exceptions for text that is
// not JSON and BadType when the top value is not an object.
AdParams readAdAnswer(const std::string& body);
// The voucher id of a tracking answer: "OK", text that is not JSON and
// answers without a string "voucher"/"id" give "".
std::string readVoucherId(const std::string& body);

} // namespace tmv::ads
