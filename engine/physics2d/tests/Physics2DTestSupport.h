#pragma once

// The 2D world for tests: the object model with the core and 2D classes,
// settings in the manager table, game objects built by hand, and a
// component that records the 2D collision and trigger messages its game
// object receives as "<game object> <message> <other game object>".

#include "engine/core/scene/Component.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvex
{
namespace physics2d_test
{

class ContactRecorder2D : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(ContactRecorder2D, Orvex::Component, 226)
public:
    ContactRecorder2D(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    static std::vector<std::string>& Received();
    // Runs after each recorded message with its line, as a script's handler would.
    static std::function<void(const std::string&)>& Reaction();
};

void RegisterTestClasses();

class Physics2DTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object at the position; destroyed after the test.
    GameObject& Make(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f),
                     Transform* parent = nullptr);
    // A component of class T, reset, configured, then added to the game object.
    template <class T, class Configure>
    T& Add(GameObject& gameObject, Configure configure)
    {
        T* component = ProduceObject<T>();
        component->Reset();
        configure(*component);
        gameObject.AddComponentInternal(*component);
        return *component;
    }
    template <class T>
    T& Add(GameObject& gameObject)
    {
        return Add<T>(gameObject, [](T&) {});
    }
    void Step(int count = 1);
    // Destroys a game object made by Make before the test ends.
    void Destroy(GameObject& gameObject);

    Physics2DSettings& Settings() { return *GetPhysics2DSettings(); }
    Physics2DManager& Manager() { return *GetPhysics2DManager(); }

private:
    std::vector<GameObject*> m_Roots;
};

} // namespace physics2d_test

} // namespace Orvex
