/*
 * Holds the process-wide choice of request provider and connection delegate, and builds a
 * transfer's request through the chosen provider. Providers are registered under a name, a setter
 * selects one, and NewWWWRequest resolves the name once and keeps the function pointer. The
 * settings sit in one object behind one mutex. A name that cannot be used ends the process through
 * FailAssertion.
 */
#include "engine/serialize/streaming/WWWRequestProvider.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace Orvex
{
namespace
{
// The source file the platform's assertion handler names for these failures.
constexpr const char* kAssertionSource = "Classes/Orvex/WWWConnection";

struct ProviderSettings
{
    std::mutex mutex;
    std::map<std::string, WWWRequestProvider> providers{{kWWWRequestDefaultProviderClass, &AllocDefaultWWWRequest}};
    std::string providerClass = kWWWRequestDefaultProviderClass;
    std::string delegateClass = kWWWConnectionDelegateClass;
    // The provider found for providerClass; null means that the next request has to look it up.
    WWWRequestProvider kept = nullptr;
};

ProviderSettings& Settings()
{
    // Built at first use, so a registration made during static initialisation already finds the
    // map with its default entry.
    static ProviderSettings settings;
    return settings;
}

[[noreturn]] void FailAssertion(const char* description, int line)
{
    ReportLogEntry(description, 0, kAssertionSource, line, kLogModeAssert);
    std::abort();
}
} // namespace

WWWPlatformRequest AllocDefaultWWWRequest(const std::string& method, const std::string& url,
                                          const WWWHeaders& headers)
{
    return WWWPlatformRequest{method, url, headers};
}

void RegisterWWWRequestProvider(const std::string& className, WWWRequestProvider provider)
{
    ProviderSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    // This leaves the kept pointer alone: replacing the provider in use takes effect once
    // SetWWWRequestProviderClassName is called again.
    settings.providers[className] = provider;
}

void SetWWWRequestProviderClassName(const std::string& className)
{
    ProviderSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    settings.providerClass = className;
    // Without this reset, NewWWWRequest would go on using the provider of the previous name.
    settings.kept = nullptr;
}

void SetWWWConnectionDelegateClassName(const std::string& className)
{
    ProviderSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    settings.delegateClass = className;
}

std::string GetWWWRequestProviderClassName()
{
    ProviderSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    return settings.providerClass;
}

std::string GetWWWConnectionDelegateClassName()
{
    ProviderSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    return settings.delegateClass;
}

void CheckWWWConnectionDelegateClass()
{
    // The getter returns a copy made under the lock, so the comparison needs no lock.
    const std::string name = GetWWWConnectionDelegateClassName();
    // The self-signed-certificate kind is accepted, but it trusts no more
    // than the base: every server certificate is still checked.
    if (name != kWWWConnectionDelegateClass && name != kWWWSelfSignedCertDelegateClass)
        FailAssertion("You MUST subclass OrvexWWWConnectionDelegate", __LINE__);
}

WWWPlatformRequest NewWWWRequest(const std::string& method, const std::string& url, const WWWHeaders& headers)
{
    WWWRequestProvider provider = nullptr;
    {
        ProviderSettings& settings = Settings();
        std::lock_guard<std::mutex> lock(settings.mutex);
        if (settings.kept == nullptr)
        {
            const auto found = settings.providers.find(settings.providerClass);
            // An unregistered name leaves null here, which leads to the assertion below.
            settings.kept = found != settings.providers.end() ? found->second : nullptr;
        }
        provider = settings.kept;
    }
    if (provider == nullptr)
        FailAssertion("You MUST implement OrvexWWWRequestProvider protocol", __LINE__);
    // Called after the lock is released, so a provider may itself use the functions above;
    // std::mutex cannot be locked twice by one thread.
    return provider(method, url, headers);
}

} // namespace Orvex
