#pragma once

// The network service classes behind each network value.

#include "cloud/socialnetwork/SocialServiceManager.h"

#include <map>
#include <vector>

namespace social
{

std::map<SocialService, std::vector<SocialServiceClass>> defaultServiceClasses();

} // namespace social
