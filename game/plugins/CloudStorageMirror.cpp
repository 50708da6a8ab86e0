/*
 * Keeps the whole store in memory and exchanges it with the cloud as one document. Set and Remove
 * change m_Contents at once, note the key in m_Unsent and try an Upload, which does nothing until
 * m_FirstRead is Read. Synchronize therefore has to run first: its answer goes through
 * FirstReadEnded, and later answers are merged with the unsent keys. A change handler set after
 * that answer misses its report. The storage callbacks reach the mirror through a weak handle,
 * since they can outlive it.
 */
#include "game/plugins/CloudStorageMirror.h"

#include "cloud/storage/Storage.h"
#include "engine/base/Log.h"

namespace game_plugins
{
using namespace Orvex; // the log macros name the engine's log functions unqualified

// m_Alive is the sole owner of the handle and callbacks take weak copies, so their lock fails once
// the mirror is destroyed.
CloudStorageMirror::CloudStorageMirror(IdentitySource identity, std::string documentKey)
    : m_Identity(std::move(identity)), m_DocumentKey(std::move(documentKey)),
      m_Alive(std::make_shared<CloudStorageMirror*>(this))
{
}

// Defined here because the header only forward-declares tmv::Storage, and the unique_ptr needs the
// complete type to delete it.
CloudStorageMirror::~CloudStorageMirror() = default;

bool CloudStorageMirror::HasAccount() const
{
    return m_Identity && m_Identity() != nullptr;
}

tmv::Storage* CloudStorageMirror::StorageClient()
{
    tmv::Identity* identity = m_Identity ? m_Identity() : nullptr;
    if (identity == nullptr)
        return nullptr;
    // A client is bound to the identity it was built with, so a different identity pointer gets a
    // new one.
    if (identity != m_StorageIdentity || !m_Storage)
    {
        m_Storage = std::make_unique<tmv::Storage>(identity, tmv::Storage::Client);
        m_StorageIdentity = identity;
    }
    return m_Storage.get();
}

void CloudStorageMirror::Set(const std::string& key, const CloudValue& value)
{
    m_Contents[key] = value;
    // A second write to a key before the upload replaces the first, so just the latest value is
    // kept for merging.
    m_Unsent[key] = value;
    Upload();
}

void CloudStorageMirror::Remove(const std::string& key)
{
    m_Contents.erase(key);
    // The removal has to be remembered: without this entry a merge would bring the key back from
    // the server's copy.
    m_Unsent[key] = std::nullopt;
    Upload();
}

std::optional<CloudContents> CloudStorageMirror::Merged(const std::string& serverJson) const
{
    std::optional<CloudContents> read = CloudContentsFromJson(serverJson);
    if (!read)
        return std::nullopt;
    CloudContents merged = std::move(*read);
    // With {a:1, b:2} on the server and unsent b = 3 and a removed, the result is {b:3}.
    for (const auto& [key, value] : m_Unsent)
    {
        if (value)
            merged[key] = *value;
        else
            merged.erase(key);
    }
    return merged;
}

void CloudStorageMirror::CopyUnreadable(const std::string& server)
{
    // The state doubles as the guard against logging again on each further read of the same bad
    // copy.
    if (m_FirstRead != ReadState::Unreadable)
        ErrorStringFormat("Cloud key-value: the cloud's copy \"%s\" (%zu bytes) could not be read; it is kept, and "
                          "this device's values stay here until the player chooses",
                          m_DocumentKey.c_str(), server.size());
    m_FirstRead = ReadState::Unreadable;
}

void CloudStorageMirror::ChoseLocal()
{
    if (m_FirstRead != ReadState::Unreadable)
        return;
    LogString("Cloud key-value: this device's values replace the cloud's copy that could not be read");
    m_FirstRead = ReadState::Read;
    // Everything held here counts as unsent from now on, so a merge with a server copy prefers
    // this device's values.
    for (const auto& [key, value] : m_Contents)
        m_Unsent[key] = value;
    Upload();
}

void CloudStorageMirror::Changed(int reason)
{
    if (m_Handler)
        m_Handler(reason);
}

void CloudStorageMirror::Failed(const char* what, int error)
{
    // The flag stays set until Reached clears it, so repeated failures log once.
    if (m_Failing)
        return;
    m_Failing = true;
    WarningStringFormat("Cloud key-value %s failed (%d); the values stay on this device until the cloud answers", what,
                        error);
}

void CloudStorageMirror::Reached()
{
    if (!m_Failing)
        return;
    m_Failing = false;
    LogString("Cloud key-value store reached again");
}

void CloudStorageMirror::Upload()
{
    // Several writes during one upload set the same flag and share the single upload that follows.
    if (m_Uploading)
    {
        m_UploadAgain = true;
        return;
    }
    // Until the cloud's document has been read, an upload (and the merge of
    // a refused one) would lay this device's values over a save not seen.
    if (m_FirstRead != ReadState::Read)
        return;
    tmv::Storage* storage = StorageClient();
    if (storage == nullptr)
        return;
    m_Uploading = true;
    // The document built below already holds the writes made so far, so no repeat is owed for
    // them.
    m_UploadAgain = false;
    std::weak_ptr<CloudStorageMirror*> alive = m_Alive;
    auto finished = [alive](const std::map<std::string, std::optional<CloudValue>>& sent, bool accepted)
    {
        const auto self = alive.lock();
        if (!self)
            return;
        CloudStorageMirror& mirror = **self;
        mirror.m_Uploading = false;
        if (accepted)
            mirror.Reached();
        // A key is settled only if it still has the value that was sent. If 5 was sent and 6
        // written meanwhile, 6 stays unsent.
        if (accepted)
            for (const auto& [key, value] : sent)
                if (auto it = mirror.m_Unsent.find(key); it != mirror.m_Unsent.end() && it->second == value)
                    mirror.m_Unsent.erase(it);
        // This must follow the clearing of m_Uploading, or Upload would merely set the flag again.
        // After a failure with no write waiting, nothing is retried here.
        if (mirror.m_UploadAgain)
            mirror.Upload();
    };
    // A copy, because m_Unsent can change before the answer arrives.
    const auto sent = m_Unsent;
    storage->set(
        m_DocumentKey, CloudContentsToJson(m_Contents, false),
        [finished, sent](const std::string&) { finished(sent, true); },
        [finished, sent, alive](const std::string&, tmv::Storage::ErrorCode error)
        {
            // The values stay unsent and go with the next write.
            if (const auto self = alive.lock())
                (*self)->Failed("upload", static_cast<int>(error));
            finished(sent, false);
        },
        [alive](const std::string&, const std::string&, const std::string& server) -> std::string
        {
            // Runs when the service refuses the write; the returned text is what gets stored. With
            // the mirror gone, the server's own text goes back.
            const auto self = alive.lock();
            if (!self)
                return server;
            CloudStorageMirror& mirror = **self;
            std::optional<CloudContents> read = mirror.Merged(server);
            if (!read)
            {
                // Written back as it is: nothing of it is lost to this device's values.
                mirror.CopyUnreadable(server);
                return server;
            }
            CloudContents merged = std::move(*read);
            const bool changed = !SameCloudContents(merged, mirror.m_Contents);
            mirror.m_Contents = std::move(merged);
            // The text is made before the handler runs, because the handler may write. Such writes
            // find m_Uploading still set and go with the next upload.
            const std::string document = CloudContentsToJson(mirror.m_Contents, false);
            if (changed)
                mirror.Changed(0);
            return document;
        },
        // A save as JSON is mostly names and quotes; compressed it stays well
        // inside what the storage takes in one form.
        tmv::Storage::Compressed);
}

void CloudStorageMirror::FirstReadEnded(const std::string* server)
{
    // Set before Upload is called below, which would otherwise return without sending.
    m_FirstRead = ReadState::Read;
    if (server == nullptr)
    {
        // Nothing to lose: what this device held goes up now.
        if (!m_Unsent.empty())
            Upload();
        return;
    }
    // The cloud's save as it is, not merged with ours: whoever answers the
    // change chooses between the two, and the choice writes its values.
    std::optional<CloudContents> read = CloudContentsFromJson(*server);
    if (!read)
    {
        CopyUnreadable(*server);
        return;
    }
    CloudContents cloud = std::move(*read);
    // Dropped before the report, so that afterwards m_Unsent holds what the handler's choice
    // writes and not older values.
    m_Unsent.clear();
    if (SameCloudContents(cloud, m_Contents))
        return;
    // Replaced before the report, so a handler that asks for Contents gets the cloud's values.
    m_Contents = std::move(cloud);
    Changed(1);
}

// True means that a read was started, not that it succeeded; the result arrives later through the
// change handler.
bool CloudStorageMirror::Synchronize()
{
    tmv::Storage* storage = StorageClient();
    if (storage == nullptr)
        return false;
    m_Reading = true;
    std::weak_ptr<CloudStorageMirror*> alive = m_Alive;
    storage->get(
        m_DocumentKey,
        [alive](const std::string&, const std::string& server)
        {
            const auto self = alive.lock();
            if (!self)
                return;
            CloudStorageMirror& mirror = **self;
            mirror.m_Reading = false;
            mirror.Reached();
            if (mirror.m_FirstRead == ReadState::Unreadable)
            {
                // Mended elsewhere in the meantime: read as a first read.
                if (CloudContentsFromJson(server))
                    mirror.m_FirstRead = ReadState::NotRead;
                else
                    return;
            }
            if (mirror.m_FirstRead != ReadState::Read)
            {
                mirror.FirstReadEnded(&server);
                return;
            }
            // Later reads keep unsent writes on top, so a read that overtakes an upload does not
            // undo them.
            std::optional<CloudContents> read = mirror.Merged(server);
            if (!read)
            {
                mirror.CopyUnreadable(server);
                return;
            }
            CloudContents merged = std::move(*read);
            if (SameCloudContents(merged, mirror.m_Contents))
                return;
            mirror.m_Contents = std::move(merged);
            mirror.Changed(0);
        },
        [alive](const std::string&, tmv::Storage::ErrorCode error)
        {
            if (const auto self = alive.lock())
            {
                CloudStorageMirror& mirror = **self;
                mirror.m_Reading = false;
                // A missing document is still an answer from the cloud, so it ends a run of
                // failures instead of adding to it.
                if (error == tmv::Storage::NotFound)
                {
                    mirror.Reached();
                    // Only a first read that found nothing lets this device's values up.
                    if (mirror.m_FirstRead != ReadState::Read && mirror.m_FirstRead != ReadState::Unreadable)
                        mirror.FirstReadEnded(nullptr);
                    return;
                }
                // Once a read has succeeded, a later failure leaves the state at Read and uploads
                // go on.
                if (mirror.m_FirstRead == ReadState::NotRead)
                    mirror.m_FirstRead = ReadState::Failed;
                mirror.Failed("read", static_cast<int>(error));
            }
        });
    return true;
}

} // namespace game_plugins
