#pragma once

// The registry of the configured network services, keyed by network name,
// with the queue that runs multi-network requests one after another, and
// the conversions between the social records and the service objects.
// Main thread only, apart from sharedInstance.

#include "cloud/socialnetwork/BaseSocialService.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace social
{

// A network service class: its name, whether it can be used here, and how
// to make one.
struct SocialServiceClass
{
    std::string name;
    std::function<bool()> isAvailable;
    std::function<std::shared_ptr<BaseSocialService>()> create;
};

// First in, first out.
template <class T>
class Queue
{
public:
    void push(T value) { m_items.push_back(std::move(value)); }
    T top() const { return m_items.empty() ? T() : m_items.front(); }
    T pop()
    {
        if (m_items.empty())
            return T();
        T value = std::move(m_items.front());
        m_items.pop_front();
        return value;
    }
    bool empty() const { return m_items.empty(); }

private:
    std::deque<T> m_items;
};

using ResponsesHandler = std::function<void(const std::vector<SocialServiceResponse>& responses)>;

struct SocialServiceRequestMetaData
{
    std::shared_ptr<SocialServiceRequest> request;
    std::vector<std::string> services;
    ResponsesHandler handler;
};

class SocialServiceManager
{
public:
    static SocialServiceManager& sharedInstance();

    // Creates and registers the services of the list; only ever adds.
    void configure(const std::vector<SocialService>& services);
    bool isOtherEnabled() const { return m_shareToOtherEnabled; }
    unsigned numOfServices() const { return static_cast<unsigned>(m_services.size()); }
    std::vector<std::string> serviceNames() const;
    std::shared_ptr<BaseSocialService> socialServiceForName(const std::string& name) const;

    // Offered to every service; true when one accepted the URL.
    bool onOpenUrl(const std::string& url, AppLinkData* appLinkData);
    void onActivate(bool active);

    // Queued; runs after the requests queued before it have answered.
    void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const std::vector<std::string>& services,
                      const ResponsesHandler& handler);

    static void setClientSecret(const std::string& secret, const std::string& serviceName);

    // The service classes behind each network value; the Weibo value has
    // two, tried in order. Tests replace them.
    void setServiceClasses(SocialService service, std::vector<SocialServiceClass> classes);
    // Forgets every service and queued request (tests).
    void reset();

private:
    SocialServiceManager();
    void startRequestWithMetaData(const std::shared_ptr<SocialServiceRequestMetaData>& entry);
    void finish(const std::shared_ptr<SocialServiceRequestMetaData>& entry,
                const std::shared_ptr<std::vector<SocialServiceResponse>>& responses);

    bool m_shareToOtherEnabled = false;
    std::map<std::string, std::shared_ptr<BaseSocialService>> m_services;
    Queue<std::shared_ptr<SocialServiceRequestMetaData>> m_pendingRequests;
    std::map<SocialService, std::vector<SocialServiceClass>> m_classes;
};

// Conversions between the records and the service objects, and helpers.
namespace SocialServiceUtils
{

std::shared_ptr<SocialSharingRequest> convertSharingRequest(const SharingRequest& request);
std::shared_ptr<SocialGetFriendsRequest> convertGetFriendsRequest(const GetFriendsRequest& request);
std::shared_ptr<SocialAppRequest> convertAppRequest(const AppRequest& request);

void convertSocialServiceResponse(const SocialServiceResponse& from, Response* to);
void convertSocialUser(const SocialUser* from, User* to);
void convertSocialUserProfile(const SocialUserProfile* from, GetUserProfileResponse* to);
void convertSocialSharingResult(const SocialSharingResult* from, SharingResponse* to);
void convertSocialGetFriendsResult(const SocialGetFriendsResult* from, GetFriendsResponse* to);

std::string getImagePath(const std::string& imageName);
// Splits at "&" and "="; values are percent-decoded; pieces that do not
// split into exactly two parts, or whose value does not decode, are skipped.
std::map<std::string, std::string> parseURLQueryString(const std::string& query);
// Percent-decoding as UTF-8; false when the text holds a broken escape.
bool percentDecode(const std::string& text, std::string& decoded);

} // namespace SocialServiceUtils

} // namespace social
