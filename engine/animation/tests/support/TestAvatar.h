#pragma once

// A small humanoid avatar built by hand for the tests and the benchmark:
// root, hips, spine, chest, neck, head, eyes and jaw, legs with toes, arms
// with shoulders and five-fingered hands, plus a prop chain under the hips
// (60 nodes). The human skeleton is the avatar skeleton. Each muscled bone's
// axes put its zero-muscle rotation at the default pose.

#include "engine/animation/AvatarData.h"

#include <string>
#include <vector>

namespace Orvex
{
namespace animation_test
{
struct TestAvatarOptions
{
    std::uint32_t axesType = 1;
    bool withChest = true;
    bool withNeck = true;
};

// Builds the constant into the avatar's allocator and hands it to the avatar.
AvatarConstant* BuildTestAvatar(AvatarData& avatar, const TestAvatarOptions& options = {});

struct TestAvatarNode
{
    std::string name;
    int parent; // -1 for the root
    xform rest; // local default pose
};
// The nodes BuildTestAvatar makes, in skeleton order (to build a matching hierarchy).
std::vector<TestAvatarNode> TestAvatarNodes(const TestAvatarOptions& options = {});

// Node path identifiers of a skeleton built from (name, parent) pairs.
std::uint32_t TestNodeId(const char* path);

} // namespace animation_test
} // namespace Orvex
