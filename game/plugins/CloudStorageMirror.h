#pragma once

// The key-value plug-in's cloud side over the signed-in account's cloud
// storage: the whole store is one JSON document under one key. Writes are
// uploaded one at a time (later ones wait and go together); the service
// refuses a write when another device wrote since our last one, and then
// the server's content, with this device's unsent values laid over it,
// becomes the cloud content, is written back and is reported as a change
// from the server (reason 0). Synchronize reads the document: the first
// read with content reports reason 1, a later one that differs reason 0.
// Nothing is uploaded before a read has reached the cloud: while the first
// one is out or failed, writes stay on this device (and the next
// Synchronize tries again); a cloud save found then is reported as it is.
//
// The document is uploaded compressed.
//
// Main thread only: the storage answers inside the cloud client's update.

#include "game/plugins/CloudValueJson.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tmv
{
class Identity;
class Storage;
} // namespace tmv

namespace game_plugins
{

class CloudStorageMirror final : public CloudKeyValueMirror
{
public:
    // The signed-in account's identity, or null while there is none.
    using IdentitySource = std::function<tmv::Identity*()>;

    explicit CloudStorageMirror(IdentitySource identity, std::string documentKey = "keyValueStore");
    ~CloudStorageMirror() override;

    bool HasAccount() const override;
    void Set(const std::string& key, const CloudValue& value) override;
    void Remove(const std::string& key) override;
    CloudContents Contents() const override { return m_Contents; }
    // Starts a read of the cloud document; false without an account.
    bool Synchronize() override;
    void SetChangeHandler(ChangeHandler handler) override { m_Handler = std::move(handler); }
    // A cloud copy that could not be read may be replaced from now on.
    void ChoseLocal() override;

    // Whether an upload or a read is running (tests wait for them).
    bool Busy() const { return m_Uploading || m_Reading; }
    // Whether values written here wait for the cloud to accept them.
    bool HasUnsent() const { return m_Uploading || !m_Unsent.empty(); }

    // How the first read of the document ended: until it has, writes would
    // lay this device's values over a cloud save not yet seen.
    enum class ReadState
    {
        NotRead,
        Read,      // found, or the cloud holds none
        Failed,    // the cloud's content is unknown
        Unreadable // the cloud holds a copy that does not parse: kept until the player chooses
    };
    ReadState FirstRead() const { return m_FirstRead; }

private:
    tmv::Storage* StorageClient();
    void Upload();
    // The server's content with this device's unsent values laid over it;
    // none when the server's copy does not parse.
    std::optional<CloudContents> Merged(const std::string& serverJson) const;
    // A cloud copy that does not parse: never written over until the player chooses.
    void CopyUnreadable(const std::string& server);
    void Changed(int reason);
    // The first read that reached the cloud; null when it holds no document.
    void FirstReadEnded(const std::string* server);
    // One warning for a run of failed exchanges (the cloud gone, say), and
    // a line when one goes through again.
    void Failed(const char* what, int error);
    void Reached();

    IdentitySource m_Identity;
    std::string m_DocumentKey;
    tmv::Identity* m_StorageIdentity = nullptr;
    std::unique_ptr<tmv::Storage> m_Storage;
    CloudContents m_Contents;
    // Keys written here since the last accepted upload; none = removed.
    std::map<std::string, std::optional<CloudValue>> m_Unsent;
    bool m_Uploading = false;
    bool m_UploadAgain = false;
    bool m_Reading = false;
    ReadState m_FirstRead = ReadState::NotRead;
    bool m_Failing = false;
    ChangeHandler m_Handler;
    // Answers that arrive after the mirror is gone do nothing.
    std::shared_ptr<CloudStorageMirror*> m_Alive;
};

} // namespace game_plugins
