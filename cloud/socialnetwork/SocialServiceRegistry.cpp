#include "cloud/socialnetwork/SocialServiceRegistry.h"

#include "cloud/socialnetwork/FacebookService.h"
#include "cloud/socialnetwork/GameCenterService.h"
#include "cloud/socialnetwork/KakaoTalkService.h"
#include "cloud/socialnetwork/SinaWeiboAdvancedService.h"
#include "cloud/socialnetwork/TwitterService.h"

namespace social
{

namespace
{

template <class Service>
SocialServiceClass serviceClass()
{
    return {Service::className(), &Service::isAvailable,
            [] { return std::shared_ptr<BaseSocialService>(std::make_shared<Service>()); }};
}

} // namespace

std::map<SocialService, std::vector<SocialServiceClass>> defaultServiceClasses()
{
    return {
        {Facebook, {serviceClass<FacebookService>()}},
        {Twitter, {serviceClass<TwitterService>()}},
        {Platform, {serviceClass<GameCenterService>()}},
        {KakaoTalk, {serviceClass<KakaoTalkService>()}},
        {Weibo, {serviceClass<SinaWeiboAdvancedService>(), serviceClass<SinaWeiboService>()}},
    };
}

} // namespace social
