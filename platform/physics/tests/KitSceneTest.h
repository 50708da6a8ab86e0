#pragma once

// A kit SDK with one scene under gravity, made before each test and released after it.

#include "platform/physics/Actor.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"

#include <gtest/gtest.h>

namespace platform::physics
{
class KitSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Sdk = Sdk::Create(nullptr);
        ASSERT_NE(m_Sdk, nullptr);
        SceneDesc desc;
        desc.gravity = {0.0f, -9.81f, 0.0f};
        m_Scene = m_Sdk->CreateScene(desc);
        ASSERT_NE(m_Scene, nullptr);
    }
    void TearDown() override { m_Sdk->Release(); }

    // A dynamic box of mass 1 with one box shape.
    Actor& MakeBox(const Vec3& position, const Vec3& halfExtents = {0.5f, 0.5f, 0.5f}, void* userData = nullptr)
    {
        BodyDesc body;
        body.mass = 1.0f;
        ActorDesc desc;
        desc.body = &body;
        desc.userData = userData;
        desc.globalPose.position = position;
        desc.shapes.emplace_back();
        desc.shapes.back().dimensions = halfExtents;
        return *m_Scene->CreateActor(desc);
    }

    Sdk* m_Sdk = nullptr;
    Scene* m_Scene = nullptr;
};
} // namespace platform::physics
