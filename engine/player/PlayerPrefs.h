#pragma once

// Player preferences: small named values kept in the application's user
// defaults between runs. An '@' in a key is stored as '_'. The store is
// shared with the rest of the application; DeleteAll removes only the
// entries written through these functions.
//
// While the player runs, changes stay in memory until the end of the frame,
// when SaveChanges writes them in one rewrite of the store (a game's save
// sets a hundred keys; each write costs two syncs to the disk). The frame
// that changed something waits for that write (milliseconds, only in frames
// that saved), so what a frame saved is on disk when the frame ends. What the
// frame's scripts changed is handed to the store's writer thread before the
// frame renders (StartSavingChanges), so the file work and its syncs run
// beside the rendering; what changed later goes to that thread at the frame's
// end, which waits for it without doing the file work itself. Save,
// the pause and the shutdown write at once.

#include <string>

namespace Orvex
{
namespace PlayerPrefs
{

// False when the value could not be written to storage.
bool SetInt(const std::string& key, int value);
bool SetString(const std::string& key, const std::string& value);

// The stored value when it exists with a fitting type, else the default
// (an integer entry outside the 32-bit range reads as the default, with one
// error naming the key; a boolean entry reads as 0 or 1).
int GetInt(const std::string& key, int defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
// False, with out untouched, when the key holds no text entry.
bool TryGetString(const std::string& key, std::string& out);
// A text entry "yes" or "no"; anything else gives the default.
bool GetBool(const std::string& key, bool defaultValue);
bool SetBool(const std::string& key, bool value);

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
bool Save();
// Hands what changed since the last write to the store's writer thread; the
// player calls it once a frame's scripts have run, before it renders.
void StartSavingChanges();
// Waits for a write in flight and has the writer thread write what is still
// unwritten (a failed write again, on the caller's thread), waiting for it;
// the player calls it at the end of each frame. False while the last write
// failed.
bool SaveChanges();
// Whether changes wait for SaveChanges (the player's start and shutdown).
void DeferWritesToFrameEnd(bool deferred);

// While it lives, changes are held back as within a frame; when it ends they
// are written in one rewrite, unless the player's frames write them. The
// engine's clean-up runs inside one: the scripts' last handlers after the
// player's shutdown set many keys, and a rewrite with its syncs each took a
// hundred milliseconds of the quit.
class HeldBackWrites
{
public:
    HeldBackWrites();
    ~HeldBackWrites();
    HeldBackWrites(const HeldBackWrites&) = delete;
    HeldBackWrites& operator=(const HeldBackWrites&) = delete;

private:
    bool m_WereDeferred;
};

// The user-defaults key of a preference key.
std::string ConvertKey(const std::string& key);

} // namespace PlayerPrefs

} // namespace Orvex
