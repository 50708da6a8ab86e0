#include "engine/core/managers/GameManager.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"

namespace Orvex
{
GameManager::~GameManager()
{
    for (int i = 0; i < kManagerCount; ++i)
    {
        if (GetGameManagerByIndex(i) == this)
            SetManagerPtrInContext(i, nullptr);
    }
}

ORVEX_TRANSFER_BASE_FIELDS_ONLY(GameManager)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(GameManager)

ORVEX_TRANSFER_BASE_FIELDS_ONLY(LevelGameManager)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(LevelGameManager)

ORVEX_TRANSFER_BASE_FIELDS_ONLY(GlobalGameManager)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(GlobalGameManager)

} // namespace Orvex
