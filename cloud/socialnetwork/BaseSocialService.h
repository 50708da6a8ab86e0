/*
 * The class of a request names the operation, and its answer reaches the handler as a
 * SocialServiceResponse with a result, an error or both. Login and account access have handler
 * types of their own. Optional fields keep a value that is absent apart from one that is empty.
 * Login changes are also announced through NotificationCenter, which passes the service as a plain
 * pointer and leaves its ownership alone.
 */
#pragma once

// The service side of the social subsystem: the request, result and
// response objects that travel between the managers and the per-network
// services, the shared error codes and login notifications, and the
// interface every network service implements.

#include "cloud/socialnetwork/SocialRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace social
{

enum SocialServiceErrorCode : int32_t
{
    ServiceUnsupported = 2000,
    LoginFailed = 2001,
    NotLoggedIn = 2002,
    UnsupportedRequestType = 2003,
    GetFriendsFailed = 2004,
    SharingFailed = 2005,
    DuplicateStatus = 2006,
};

struct SocialError
{
    std::string domain;
    int32_t code = 0;
    // Extra details by name; description() appends them to the domain and code.
    std::map<std::string, std::string> userInfo;

    std::string description() const;
};

using OptionalText = std::optional<std::string>;
using OptionalError = std::optional<SocialError>;

// Made by a service: the service's name as domain, no further information.
SocialError makeError(const std::string& domain, int32_t code);

// Requests: the kind is the class.
class SocialServiceRequest
{
public:
    // Makes the class polymorphic, which services need to find the request kind with dynamic_cast,
    // and lets a request be deleted through this base.
    virtual ~SocialServiceRequest() = default;
    // Text for logs. A new request class has to override it, or it is logged under the base name.
    virtual const char* className() const { return "SocialServiceRequest"; }
};

class SocialGetUserProfileRequest : public SocialServiceRequest
{
public:
    const char* className() const override { return "SocialGetUserProfileRequest"; }
};

class SocialSharingRequest : public SocialServiceRequest
{
public:
    const char* className() const override { return "SocialSharingRequest"; }

    int32_t sharingType = Default;
    OptionalText title;
    // For a score the Facebook service sends this text as the score itself; with a link it is used
    // both as description and as message.
    OptionalText text;
    OptionalText imageURL;
    OptionalText url;
    std::map<std::string, std::string> serviceMentions;
};

class SocialGetFriendsRequest : public SocialServiceRequest
{
public:
    const char* className() const override { return "SocialGetFriendsRequest"; }

    int32_t getFriendsType = FriendIds;
    OptionalText pagination;
};

class SocialAppRequest : public SocialServiceRequest
{
public:
    const char* className() const override { return "SocialAppRequest"; }

    std::vector<std::string> userIds;
    OptionalText title;
    OptionalText message;
    // The Facebook service uses this to choose whether the user ids are sent as suggestions or as
    // fixed recipients.
    int32_t userInteractionMode = Direct;
    std::optional<std::map<std::string, std::string>> customParams;
};

// Results.
class SocialServiceResult
{
public:
    // Lets a response own any result through the base pointer; the receiver casts it to the class
    // that belongs to its request.
    virtual ~SocialServiceResult() = default;
};

class SocialUser : public SocialServiceResult
{
public:
    OptionalText userId;
    OptionalText userName;
    OptionalText name;
    OptionalText profileImageURL;
    std::map<std::string, std::string> customParams;
};

class SocialUserProfile : public SocialUser
{
public:
    OptionalText accessToken;
    OptionalText appId;
};

class SocialSharingResult : public SocialServiceResult
{
public:
    OptionalText sharedPostId;
};

class SocialGetFriendsResult : public SocialServiceResult
{
public:
    // Held by value, so an object of a derived class put in here is cut down to its SocialUser
    // part.
    std::vector<SocialUser> friends;
    OptionalText nextPage;
};

class SocialAppRequestResult : public SocialServiceResult
{
public:
    // The Facebook service sets this to true for a cancelled request and otherwise leaves it
    // empty, so test for a value before reading it.
    std::optional<bool> canceled;
};

struct SocialServiceResponse
{
    OptionalText serviceName;
    // May be null, and may be present together with an error: the Facebook service sends an app
    // request's result object even when the dialog reported an error.
    std::shared_ptr<SocialServiceResult> result;
    OptionalError error;
    // Keeps this start value unless a service fills in a code of its own.
    int32_t socialNetworkReturnCode = -32767;
    OptionalText socialNetworkMessage;
};

using LoginHandler = std::function<void(const OptionalText& account, const OptionalError& error)>;
using AccountAccessHandler =
    std::function<void(const std::optional<std::vector<std::string>>& accounts, bool granted, const OptionalError& error)>;
using RequestHandler = std::function<void(const SocialServiceResponse& response)>;
using Parameters = std::map<std::string, std::string>;

struct Color
{
    double red = 0, green = 0, blue = 0, alpha = 0;
};

class BaseSocialService
{
public:
    virtual ~BaseSocialService() = default;

    virtual std::string serviceName() const = 0;
    virtual std::string displayName() const = 0;
    virtual std::optional<Color> brandColor() const { return std::nullopt; }
    virtual OptionalText preferredAccount() const = 0;
    virtual void setPreferredAccount(const OptionalText& account) = 0;
    // No value means the service keeps no such list, which differs from an empty list of accounts.
    virtual std::optional<std::vector<std::string>> cachedAccounts() const { return std::nullopt; }

    // Returns whether the URL was taken by this service. The Facebook service accepts a null
    // appLinkData and then just answers that question.
    virtual bool onOpenUrl(const std::string& url, AppLinkData* appLinkData) = 0;
    virtual void onActivate(bool active) = 0;
    virtual bool isLoggedIn() = 0;
    virtual void loginWithParams(const std::optional<Parameters>& params, const LoginHandler& handler) = 0;
    virtual void logout() = 0;
    // Logs out by default; a service whose session should survive being unregistered has to
    // override this.
    virtual void unregister() { logout(); }
    virtual bool supportMultipleAccounts() = 0;
    virtual bool isAccountAvailable() = 0;
    virtual void accessAccount(const AccountAccessHandler& handler) = 0;
    virtual void startRequest(const std::shared_ptr<SocialServiceRequest>& request, const RequestHandler& handler) = 0;
};

// Notification names; the object is the posting service.
extern const char* const SocialServiceLoggedInNotification;
// Observers are matched by the text of the name, not by the address of these constants.
extern const char* const SocialServiceDidLogoutNotification;

// The default notification centre of the social subsystem. Observers are
// called on the posting thread, in the order they were added.
class NotificationCenter
{
public:
    using Observer = std::function<void(const std::string& name, BaseSocialService* object)>;

    static NotificationCenter& defaultCenter();
    int addObserver(const std::string& name, Observer observer);
    void removeObserver(int id);
    // The object is only lent to the observers; one that keeps it must make sure by other means
    // that the service still exists.
    void post(const std::string& name, BaseSocialService* object);

private:
    struct Entry
    {
        int id;
        std::string name;
        Observer observer;
    };
    // New entries go to the end, which gives the order of the calls.
    std::vector<Entry> m_entries;
    // Ids start at 1, so a caller can use 0 for having no observer.
    int m_next = 1;
};

// Hands a call to the main thread: it runs inside a later cloud update.
void dispatchMain(std::function<void()> call);

} // namespace social
