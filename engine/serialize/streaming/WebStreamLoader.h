#pragma once

// Streams one web-stream file while its bytes arrive: the producer queues the
// bytes in 131,072-byte chunks, the loader's own thread parses the header and
// feeds the data area to a FileStream, and once per frame the main thread
// counts the levels that are complete.

#include <atomic>
#include <cstdint>
#include <list>
#include <string>

#include "engine/base/Mutex.h"
#include "engine/base/Thread.h"
#include "engine/serialize/streaming/FileStream.h"
#include "engine/serialize/streaming/WebStreamFormat.h"

namespace Orvex
{
class WebStreamLoader
{
public:
    static const uint32_t kChunkSize = 131072;
    static const int kMaxChunksInFlight = 9;

    // An empty `cacheUrl` decodes into memory; otherwise the files are written
    // into the bundle cache under that URL and version. Starts the thread.
    WebStreamLoader(const std::string& cacheUrl, int version, uint32_t expectedCRC);
    WebStreamLoader(const WebStreamLoader&) = delete;
    WebStreamLoader& operator=(const WebStreamLoader&) = delete;

    void Retain();
    // Destroys the loader when the last reference goes.
    void Release();

    // Queues bytes from any thread. complete 1 marks the last bytes and is returned.
    int FeedData(const uint8_t* bytes, size_t length, int complete);
    bool IsDone() const;
    float GetProgressForLevel(int level) const;
    float GetDownloadProgress() const;
    // Main thread: counts newly complete levels.
    void Update();
    // Waits for the thread to end, then updates.
    void WaitForDecompression();
    void SetThreadPriority(int priority) { m_Thread.SetPriority(priority); }

    bool IsReady() const { return m_Ready.load(); }
    bool IsFailed() const { return m_Failed.load(); }
    bool IsFinished() const { return m_Finished.load(); }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(); }
    // Valid once IsFailed or IsFinished.
    const std::string& GetError() const { return m_Error; }
    const std::string& GetCacheUrl() const { return m_CacheUrl; }
    int GetVersion() const { return m_Version; }
    int GetLevelsComplete() const { return m_LevelsComplete; }
    const WebStreamHeader& GetHeader() const { return m_Header; }
    // Main thread, after the header was parsed; null before.
    FileStream* GetStream() const { return m_Stream.load(); }
    int GetBundleInstanceID() const { return m_BundleInstanceID; }
    void SetBundleInstanceID(int instanceID) { m_BundleInstanceID = instanceID; }

private:
    struct Chunk
    {
        uint8_t* bytes = nullptr;
        uint32_t used = 0;
    };

    ~WebStreamLoader();
    static int ThreadEntry(void* self);
    void Run();
    int ProcessChunk(const uint8_t* bytes, uint32_t length);
    void EndOfData();
    void CreateFileStream();
    void DestroyFileStream();
    void Fail(const std::string& error);
    uint8_t* AcquireChunk();
    void ReleaseChunk(uint8_t* chunk);

    friend void UpdateAllWebStreamLoaders();
    friend void ShutdownWebStreamLoaders();
    WebStreamLoader* m_Previous = nullptr;
    WebStreamLoader* m_Next = nullptr;
    bool m_Listed = false;
    void Unlink();

    std::atomic<int> m_ChunksInFlight{0};
    std::string m_CacheUrl;
    int m_Version;
    std::atomic<int> m_LevelsComplete{0};
    int m_RefCount = 1;
    std::atomic<uint32_t> m_BytesReceived{0};
    int m_BundleInstanceID = 0;
    uint32_t m_ExpectedCRC;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_Abort{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    std::string m_Error;
    WebStreamHeader m_Header;
    Thread m_Thread;
    std::atomic<FileStream*> m_Stream{nullptr}; // created and destroyed under the registry mutex
    Mutex m_QueueMutex;
    std::list<Chunk> m_Queue;
};

// Once per frame on the main thread, before the loading integration.
void UpdateAllWebStreamLoaders();
// Engine shutdown: stops every loader's thread and frees the chunk pool.
void ShutdownWebStreamLoaders();

} // namespace Orvex
