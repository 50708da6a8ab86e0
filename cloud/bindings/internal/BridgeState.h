#pragma once

// The bridge's process-wide state, touched on the main thread only.

#include <memory>
#include <vector>

namespace tmv
{
class HalveryIdentity;
class Time;
namespace analytics
{
class SessionManager;
}
} // namespace tmv

namespace Halvery::Orvex
{

class Logger;

struct BridgeState
{
    BridgeState();
    ~BridgeState();

    bool initialised = false;
    bool analyticsEnabled = false;
    std::unique_ptr<Logger> logger;
    std::unique_ptr<tmv::HalveryIdentity> identity;
    std::unique_ptr<tmv::Time> serverTime;
    std::unique_ptr<tmv::analytics::SessionManager> analyticsSession;

    // Kept for the whole process; destroying the SDK leaves it.
    std::vector<int32_t>& socialNetworks() { return m_socialNetworks; }

private:
    std::vector<int32_t> m_socialNetworks;
};

BridgeState& bridge();

} // namespace Halvery::Orvex
