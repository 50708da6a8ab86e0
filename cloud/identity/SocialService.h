#pragma once

// The social-network layer's numbering of its services.

#include "cloud/socialnetwork/SocialRecords.h"
