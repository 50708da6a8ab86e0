// Internal calls of OrvexEngine.PlayerPrefs over the player's preference
// store. Writes answer the store's own result, so a write that did not reach
// storage surfaces in the script as PlayerPrefsException.

#include "engine/player/PlayerPrefs.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

namespace Orvex
{
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_PlayerPrefs_TrySetInt(ScriptingStringPtr key, std::int32_t value)
{
    return PlayerPrefs::SetInt(ScriptingStringToStdString(key), value);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_PlayerPrefs_TrySetSetString(ScriptingStringPtr key,
                                                                        ScriptingStringPtr value)
{
    return PlayerPrefs::SetString(ScriptingStringToStdString(key), ScriptingStringToStdString(value));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_PlayerPrefs_GetInt(ScriptingStringPtr key, std::int32_t defaultValue)
{
    return PlayerPrefs::GetInt(ScriptingStringToStdString(key), defaultValue);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_PlayerPrefs_GetString(ScriptingStringPtr key,
                                                                         ScriptingStringPtr defaultValue)
{
    // A key holding another kind of value gives the default too.
    std::string value;
    if (!PlayerPrefs::TryGetString(ScriptingStringToStdString(key), value))
        return defaultValue;
    return CreateScriptingStringFromStdString(value);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_PlayerPrefs_HasKey(ScriptingStringPtr key)
{
    return PlayerPrefs::HasKey(ScriptingStringToStdString(key));
}

ORVEX_INTERNAL_CALL void OrvexEngine_PlayerPrefs_DeleteKey(ScriptingStringPtr key)
{
    PlayerPrefs::DeleteKey(ScriptingStringToStdString(key));
}

ORVEX_INTERNAL_CALL void OrvexEngine_PlayerPrefs_DeleteAll()
{
    PlayerPrefs::DeleteAll();
}

ORVEX_INTERNAL_CALL void OrvexEngine_PlayerPrefs_Save()
{
    PlayerPrefs::Save();
}

} // namespace Orvex
