#pragma once

// What the ads SDK's network adapters share: the adapter the bridge drives
// and what it tells the bridge, the base that reports to it, the one
// delegate a network keeps for the whole process, a cancellable delayed
// call and the reading of a network's configuration. Each network's
// adapters are in a file of their own, made through its maker below.

#include "cloud/ads/AdsSdk.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tmv::ads::internal
{

// What an adapter tells the bridge.
class AdapterDelegate
{
public:
    virtual void onAdReady(bool ready) = 0;
    virtual void onAdShown() = 0;
    virtual void onAdHidden(int status) = 0;
    virtual void onClick() = 0;
    virtual void onAdSizeChanged(int width, int height) = 0;

protected:
    ~AdapterDelegate() = default;
};

class Adapter
{
public:
    virtual ~Adapter() = default;
    // Null also unregisters the adapter from its network's shared delegate.
    virtual void setDelegate(AdapterDelegate* delegate) = 0;
    virtual void load(const std::string& config) = 0;
    virtual void present() = 0;
    virtual void dismiss() = 0;
};

using Values = std::map<std::string, std::optional<std::string>>;

// Reads the keys' string values from a JSON object text; a failure is
// logged and the values read before it stay.
Values readConfig(const char* tag, const std::string& config, const std::vector<std::string>& keys);

// Logs a configuration that lacks a value the network needs.
void incomplete(const char* tag, const std::string& config);

// Runs a call after a delay on the posted queue unless cancelled first.
class DelayedCall
{
public:
    void schedule(float seconds, std::function<void()> call)
    {
        cancel();
        m_alive = std::make_shared<bool>(true);
        std::weak_ptr<bool> alive = m_alive;
        lang::event::postDelay(seconds, lang::event::EXECUTE,
                               std::function<void()>(
                                   [alive, call]
                                   {
                                       if (alive.lock())
                                           call();
                                   }));
    }
    void cancel() { m_alive.reset(); }
    ~DelayedCall() { cancel(); }

private:
    std::shared_ptr<bool> m_alive;
};

// An adapter reporting to the bridge.
class ReportingAdapter : public Adapter
{
public:
    void setDelegate(AdapterDelegate* delegate) override
    {
        m_delegate = delegate;
        if (!delegate)
            unregister();
    }

protected:
    // Leaves the network's shared delegate; nothing for networks without one.
    virtual void unregister() {}

    template <class F>
    void report(F f)
    {
        if (m_delegate)
            f(m_delegate);
    }

    // This platform has no kit for the network: it has no ad.
    void reportNoKit(const char* tag)
    {
        LANG_LOG(tag, lang::log::WARNING, "%s", "The network's kit is not available");
        report([](AdapterDelegate* d) { d->onAdReady(false); });
    }

    AdapterDelegate* m_delegate = nullptr;
};

// A network's one process-wide delegate, handing its callbacks to the
// adapters registered with it. Made by the network's first adapter and
// kept, as the network keeps it; only a reset of the process state drops it.
template <class Derived, class A>
class FanOut
{
public:
    static Derived* instance() { return s_instance; }
    static Derived* create()
    {
        s_instance = new Derived;
        return s_instance;
    }
    // With no adapter left: the next adapter configures the network again.
    static void reset()
    {
        delete s_instance;
        s_instance = nullptr;
    }
    void addDelegate(A* adapter) { m_delegates.insert(adapter); }

protected:
    // Every adapter registered when the call began and still registered.
    template <class F>
    void forEach(F f, A* except = nullptr)
    {
        const std::set<A*> snapshot = m_delegates;
        for (A* adapter : snapshot)
            if (adapter != except && m_delegates.count(adapter))
                f(adapter);
    }

    std::set<A*> m_delegates;

private:
    static inline Derived* s_instance = nullptr;
};

constexpr float READY_CHECK_SECONDS = 60.0f;
constexpr float SLIDE_SECONDS = 0.7f;

// The adapters of each network (MoPub's by kind of ad).
std::unique_ptr<Adapter> makeAdColonyAdapter();
std::unique_ptr<Adapter> makeMoPubBannerAdapter();
std::unique_ptr<Adapter> makeMoPubInterstitialAdapter();
std::unique_ptr<Adapter> makeOrvexAdsAdapter();
std::unique_ptr<Adapter> makeVungleAdapter();

// Drop the process-wide delegate of the networks that keep one.
void resetAdColonyDelegate();
void resetOrvexAdsDelegate();
void resetVungleDelegate();

} // namespace tmv::ads::internal
