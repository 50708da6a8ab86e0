#include "cloud/socialnetwork/SocialServiceManager.h"

#include "cloud/socialnetwork/KakaoTalkService.h"
#include "cloud/socialnetwork/SocialServiceRegistry.h"
#include "cloud/framework/lang/Log.h"

#include <cctype>
#include <mutex>

namespace social
{

namespace
{
const char TAG[] = "SocialServiceManager";
}

SocialServiceManager::SocialServiceManager()
{
    m_classes = defaultServiceClasses();
}

SocialServiceManager& SocialServiceManager::sharedInstance()
{
    static SocialServiceManager* instance = new SocialServiceManager();
    return *instance;
}

void SocialServiceManager::setServiceClasses(SocialService service, std::vector<SocialServiceClass> classes)
{
    m_classes[service] = std::move(classes);
}

void SocialServiceManager::reset()
{
    m_services.clear();
    m_pendingRequests = Queue<std::shared_ptr<SocialServiceRequestMetaData>>();
    m_shareToOtherEnabled = false;
}

void SocialServiceManager::configure(const std::vector<SocialService>& services)
{
    for (SocialService service : services)
    {
        switch (service)
        {
        case Facebook:
        case Twitter:
        case Platform:
        case KakaoTalk:
        case Weibo:
            for (const SocialServiceClass& cls : m_classes[service])
            {
                if (m_services.count(cls.name))
                    break;
                if (cls.isAvailable && cls.isAvailable())
                {
                    m_services[cls.name] = cls.create();
                    break;
                }
            }
            break;
        case Others:
            m_shareToOtherEnabled = true;
            break;
        default:
            m_shareToOtherEnabled = false;
            break;
        }
    }
}

std::vector<std::string> SocialServiceManager::serviceNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, service] : m_services)
        names.push_back(name);
    return names;
}

std::shared_ptr<BaseSocialService> SocialServiceManager::socialServiceForName(const std::string& name) const
{
    auto found = m_services.find(name);
    return found == m_services.end() ? nullptr : found->second;
}

bool SocialServiceManager::onOpenUrl(const std::string& url, AppLinkData* appLinkData)
{
    bool accepted = false;
    for (const auto& [name, service] : m_services)
        if (service->onOpenUrl(url, appLinkData))
            accepted = true;
    return accepted;
}

void SocialServiceManager::onActivate(bool active)
{
    for (const auto& [name, service] : m_services)
        service->onActivate(active);
}

void SocialServiceManager::startRequest(const std::shared_ptr<SocialServiceRequest>& request,
                                        const std::vector<std::string>& services, const ResponsesHandler& handler)
{
    auto entry = std::make_shared<SocialServiceRequestMetaData>(SocialServiceRequestMetaData{request, services, handler});
    const bool first = m_pendingRequests.empty();
    m_pendingRequests.push(entry);
    if (first)
        startRequestWithMetaData(entry);
}

void SocialServiceManager::startRequestWithMetaData(const std::shared_ptr<SocialServiceRequestMetaData>& entry)
{
    if (!entry)
        return;
    auto remaining = std::make_shared<size_t>(entry->services.size());
    auto responses = std::make_shared<std::vector<SocialServiceResponse>>();
    responses->reserve(entry->services.size());
    if (entry->services.empty())
    {
        finish(entry, responses);
        return;
    }
    for (const std::string& name : entry->services)
    {
        std::shared_ptr<BaseSocialService> service = socialServiceForName(name);
        if (service)
        {
            service->startRequest(entry->request,
                                  [this, entry, responses, remaining](const SocialServiceResponse& response)
                                  {
                                      LANG_LOG(TAG, lang::log::INFO, "response serviceName: %s, error: %s",
                                               response.serviceName.value_or("(null)").c_str(),
                                               response.error ? response.error->description().c_str() : "(null)");
                                      responses->push_back(response);
                                      if (--*remaining == 0)
                                          finish(entry, responses);
                                  });
        }
        else
        {
            LANG_LOG(TAG, lang::log::WARNING, "SocialServiceManager - unsupported service: %s", name.c_str());
            SocialServiceResponse response;
            response.serviceName = name;
            response.error = makeError(name, ServiceUnsupported);
            responses->push_back(response);
            if (--*remaining == 0)
                finish(entry, responses);
        }
    }
}

void SocialServiceManager::finish(const std::shared_ptr<SocialServiceRequestMetaData>& entry,
                                  const std::shared_ptr<std::vector<SocialServiceResponse>>& responses)
{
    if (entry->handler)
        entry->handler(*responses);
    m_pendingRequests.pop();
    startRequestWithMetaData(m_pendingRequests.top());
}

void SocialServiceManager::setClientSecret(const std::string& secret, const std::string& serviceName)
{
    if (serviceName == socialServiceName(KakaoTalk))
        KakaoTalkService::setClientSecret(secret);
    else
        LANG_LOG(TAG, lang::log::WARNING, "SocialServiceManager - unsupported service %s to setClientSecret",
                 serviceName.c_str());
}

namespace SocialServiceUtils
{

namespace
{
OptionalText unlessEmpty(const std::string& text)
{
    return text.empty() ? OptionalText() : OptionalText(text);
}
} // namespace

std::shared_ptr<SocialSharingRequest> convertSharingRequest(const SharingRequest& request)
{
    auto converted = std::make_shared<SocialSharingRequest>();
    converted->sharingType = request.sharingType;
    converted->title = unlessEmpty(request.title);
    converted->text = unlessEmpty(request.text);
    converted->url = unlessEmpty(request.url);
    converted->imageURL = unlessEmpty(request.imageURL);
    if (!request.twitterMention.empty())
        converted->serviceMentions[socialServiceName(Twitter)] = request.twitterMention;
    if (!request.weiboMention.empty())
        converted->serviceMentions[socialServiceName(Weibo)] = request.weiboMention;
    return converted;
}

std::shared_ptr<SocialGetFriendsRequest> convertGetFriendsRequest(const GetFriendsRequest& request)
{
    auto converted = std::make_shared<SocialGetFriendsRequest>();
    converted->getFriendsType = request.getFriendsType;
    converted->pagination = unlessEmpty(request.pagination);
    return converted;
}

std::shared_ptr<SocialAppRequest> convertAppRequest(const AppRequest& request)
{
    auto converted = std::make_shared<SocialAppRequest>();
    converted->userIds = request.userIds;
    converted->title = request.title;
    converted->message = request.message;
    converted->userInteractionMode = request.userInteractionMode;
    if (!request.customParams.empty())
        converted->customParams = request.customParams;
    return converted;
}

void convertSocialServiceResponse(const SocialServiceResponse& from, Response* to)
{
    if (!to)
        return;
    to->code = from.error ? Error : Success;
    to->service = from.serviceName ? socialServiceFromName(*from.serviceName) : NoService;
    to->socialNetworkMessage = from.socialNetworkMessage.value_or("");
    to->socialNetworkReturnCode = from.socialNetworkReturnCode;
}

void convertSocialUser(const SocialUser* from, User* to)
{
    if (!from || !to)
        return;
    if (from->userId)
        to->userId = *from->userId;
    if (from->userName)
        to->userName = *from->userName;
    if (from->name)
        to->name = *from->name;
    if (from->profileImageURL)
        to->profileImageURL = *from->profileImageURL;
    for (const auto& [key, value] : from->customParams)
        to->customParams[key] = value;
}

void convertSocialUserProfile(const SocialUserProfile* from, GetUserProfileResponse* to)
{
    if (!from || !to)
        return;
    convertSocialUser(from, &to->user);
    if (from->accessToken)
        to->accessToken = *from->accessToken;
    if (from->appId)
        to->appId = *from->appId;
}

void convertSocialSharingResult(const SocialSharingResult* from, SharingResponse* to)
{
    if (from && to && from->sharedPostId)
        to->sharedPostId = *from->sharedPostId;
}

void convertSocialGetFriendsResult(const SocialGetFriendsResult* from, GetFriendsResponse* to)
{
    if (!from || !to)
        return;
    if (from->nextPage)
        to->nextPage = *from->nextPage;
    to->friends.resize(from->friends.size());
    for (size_t i = 0; i < from->friends.size(); ++i)
        convertSocialUser(&from->friends[i], &to->friends[i]);
}

std::string getImagePath(const std::string& imageName)
{
    return "halverydata/images/socialnetwork/" + imageName;
}

bool percentDecode(const std::string& text, std::string& decoded)
{
    decoded.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            decoded += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return true;
}

std::map<std::string, std::string> parseURLQueryString(const std::string& query)
{
    std::map<std::string, std::string> result;
    size_t start = 0;
    while (start <= query.size())
    {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string piece = query.substr(start, end - start);
        const size_t eq = piece.find('=');
        if (eq != std::string::npos && piece.find('=', eq + 1) == std::string::npos)
        {
            std::string value;
            if (percentDecode(piece.substr(eq + 1), value))
                result[piece.substr(0, eq)] = value;
        }
        start = end + 1;
    }
    return result;
}

} // namespace SocialServiceUtils

} // namespace social
