#include "engine/core/CoreClasses.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/DelayedCallManager.h"
#include "engine/core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/NamedObject.h"
#include "engine/core/TagManager.h"
#include "engine/core/Transform.h"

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
    RegisterClassWithCallbacks<TagManager>(nullptr, nullptr, &CleanupTagsAndLayers);
    RegisterClassWithCallbacks<DelayedCallManager>();
}
