#pragma once

// A global test environment starts the object model with the player's
// classes once per process. The clock is driven by hand, and the console can
// be captured.

#include <string>

class Transform;
namespace Orvex
{
class GameObject;
}

namespace player_test
{

// A game object with a Transform, optionally under a parent, optionally active.
Orvex::GameObject& NewGameObject(const char* name, Transform* parent, bool activate);
// Destroys the game object, its components and its children.
void DestroyHierarchy(Orvex::GameObject& gameObject);

// The time GetTimeSinceStartup answers while tests run.
void SetClock(double seconds);
void AdvanceClock(double seconds);

// Everything printed to the console (log entries included) while alive.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Text() const;
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }
    int Count(const std::string& text) const;
};

// A fresh temporary data home for the user defaults, removed at the end;
// the previous data home comes back afterwards.
class ScopedDataHome
{
public:
    ScopedDataHome();
    ~ScopedDataHome();
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    std::string m_Previous;
};

} // namespace player_test
