#pragma once

// The social-network layer's numbering of its services. The identity
// records map their own network codes onto it; the layer itself (sign-in,
// sharing, friends) is not on this platform yet.

#include <cstdint>

namespace social
{

enum SocialService : int32_t
{
    NoService = 0,
    Facebook = 1,
    Weibo = 2,
    Twitter = 3,
    Others = 4,
    Platform = 5,
    KakaoTalk = 6,
};

} // namespace social
