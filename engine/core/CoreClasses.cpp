/*
 * Names the object model's own classes to the class registry in one callback. GameObject and
 * Behaviour bring both initialise and clean-up functions, TagManager brings clean-up alone, and
 * the remaining classes are recorded without callbacks.
 */
#include "engine/core/CoreClasses.h"

#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/GameManager.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/NamedObject.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/TagManager.h"
#include "engine/core/scene/Transform.h"

namespace Orvex
{
void RegisterCoreClassCallbacks()
{
    RegisterClassWithCallbacks<Orvex::GameObject>(&Orvex::GameObject::InitializeClass, nullptr,
                                                  &Orvex::GameObject::CleanupClass);
    RegisterClassWithCallbacks<Orvex::Component>();
    RegisterClassWithCallbacks<Transform>();
    RegisterClassWithCallbacks<Behaviour>(&Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass);
    RegisterClassWithCallbacks<EditorExtension>();
    RegisterClassWithCallbacks<GameManager>();
    RegisterClassWithCallbacks<LevelGameManager>();
    RegisterClassWithCallbacks<NamedObject>();
    // Both leading arguments are null because only the clean-up of tags and layers has to run; it
    // takes the same last position as the CleanupClass functions above.
    RegisterClassWithCallbacks<TagManager>(nullptr, nullptr, &CleanupTagsAndLayers);
    RegisterClassWithCallbacks<DelayedCallManager>();
}

} // namespace Orvex
