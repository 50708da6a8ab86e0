// The Bluetooth plug-in's functions the game's scripts call by name; they
// work on the process's shared delegate.

#include "game/plugins/multiplayer/BluetoothDelegate.h"
#include "game/plugins/multiplayer/PeerChooser.h"

#include <string>

namespace
{
using game_plugins::BluetoothDelegate;

void Send(const std::uint8_t* bytes, std::int32_t length, int mode)
{
    // A negative length would become a huge size in the cast below (-1 turns into the largest
    // size_t), so it is refused first. The existence check keeps a send from creating the
    // delegate, which SharedInstance() would do.
    if (length < 0 || !BluetoothDelegate::SharedInstanceExists())
        return;
    BluetoothDelegate::SharedInstance().SendBTData(bytes, static_cast<std::size_t>(length), mode);
}
} // namespace

#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

GAME_PLUGIN_EXPORT void _StartBTWithPeerPicker(const char* sessionIdentifier)
{
    BluetoothDelegate& delegate = BluetoothDelegate::SharedInstance();
    // Has to precede ShowPicker, which hands the identifier to the new node. Null is stored as an
    // empty identifier and replaces the default one.
    delegate.SetGameIDString(sessionIdentifier != nullptr ? sessionIdentifier : "");
    delegate.ShowPicker();
}

// The chooser's words in the game's language; null or empty keeps a default.
GAME_PLUGIN_EXPORT void _SetBTPeerChooserTexts(const char* title, const char* nearby, const char* cancel,
                                                const char* gone, const char* ok)
{
    auto text = [](const char* given) { return std::string(given != nullptr ? given : ""); };
    game_plugins::SetPeerChooserTexts({text(title), text(nearby), text(cancel), text(gone), text(ok)});
}

GAME_PLUGIN_EXPORT void _StopBT()
{
    // Afterwards sends do nothing and _GetPeerID gives an empty text until _StartBTWithPeerPicker
    // makes a new delegate.
    BluetoothDelegate::ReleaseShared();
}

GAME_PLUGIN_EXPORT void _SendBTDataReliable(const std::uint8_t* bytes, std::int32_t length)
{
    Send(bytes, length, 0);
}

GAME_PLUGIN_EXPORT void _SendBTDataUnreliable(const std::uint8_t* bytes, std::int32_t length)
{
    Send(bytes, length, 1);
}

GAME_PLUGIN_EXPORT void _SendTransformState(const std::uint8_t* bytes, std::int32_t length)
{
    Send(bytes, length, 1);
}

// The text stays valid until the next call.
GAME_PLUGIN_EXPORT const char* _GetPeerID()
{
    // Static, because a local string would be destroyed on return and leave the caller with a
    // dangling pointer.
    static std::string peerId;
    peerId = BluetoothDelegate::SharedInstanceExists() ? BluetoothDelegate::SharedInstance().GetPeerID() : "";
    return peerId.c_str();
}

GAME_PLUGIN_EXPORT std::int32_t _GetMessage(std::uint8_t** out)
{
    // Without a delegate out is not written, so the caller has to check for 0 before reading
    // through it.
    if (!BluetoothDelegate::SharedInstanceExists())
        return 0;
    return game_plugins::HandOverNextBlock(BluetoothDelegate::SharedInstance().Buffer(), out);
}
