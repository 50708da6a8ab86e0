#pragma once

// UI objects built by hand and a recorder of the UI messages, shared by the
// module's tests and benchmark.

#include "engine/core/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Orvex
{
namespace ui_test
{
// A game object with a rect transform under the parent, active.
GameObject& NewUIObject(const char* name, Transform* parent = nullptr);
UI::RectTransform& RectOf(GameObject& gameObject);

// Adds a recorder tagged with the object's name; its lines read "<name> <message>".
void AddRecorder(GameObject& gameObject);
std::vector<std::string>& Recorded();

} // namespace ui_test

} // namespace Orvex
