/*
 * Unpacks a web stream on a thread of its own while the download is still arriving. FeedData packs
 * incoming bytes into queued chunks; Run takes them off, and ProcessChunk reads the header from
 * the first, creates the fitting file stream and feeds it. On the main thread, Update turns the
 * processed byte count into finished levels, which decide IsDone. The registry mutex guards the
 * list of loaders, the reference counts and the creation and deletion of streams. No thread may
 * wait for a loader's thread while holding it.
 */
#include "engine/serialize/streaming/WebStreamLoader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/serialize/streaming/internal/DiskCacheStreams.h"

namespace Orvex
{
namespace
{

const double kPollSeconds = 0.05;
const size_t kPooledChunks = 4;

Mutex& RegistryMutex()
{
    static Mutex mutex;
    return mutex;
}

WebStreamLoader*& FirstLoader()
{
    static WebStreamLoader* first = nullptr;
    return first;
}

// Spare chunks shared by all loaders, so that a steady download does not allocate for each one.
// Chunks come from aligned_alloc and therefore go back through std::free.
struct ChunkPool
{
    Mutex mutex;
    std::vector<uint8_t*> free;

    void Clear()
    {
        Mutex::AutoLock lock(mutex);
        for (uint8_t* chunk : free)
            std::free(chunk);
        free.clear();
    }
    ~ChunkPool() { Clear(); }
};

ChunkPool& Pool()
{
    static ChunkPool pool;
    return pool;
}

const char kHeaderError[] = "Invalid Orvex Web File (Can't parse header).";

} // namespace

WebStreamLoader::WebStreamLoader(const std::string& cacheUrl, int version, uint32_t expectedCRC)
    : m_CacheUrl(cacheUrl), m_Version(version), m_ExpectedCRC(expectedCRC)
{
    m_Thread.SetName("OrvexWebStream");
    m_Thread.Run(&WebStreamLoader::ThreadEntry, this);
    Mutex::AutoLock lock(RegistryMutex());
    // New loaders go to the front of the list.
    m_Next = FirstLoader();
    if (m_Next != nullptr)
        m_Next->m_Previous = this;
    FirstLoader() = this;
    m_Listed = true;
}

WebStreamLoader::~WebStreamLoader()
{
    m_Abort = true;
    // The wait comes before the registry lock, because the loader's thread takes that lock to
    // create its stream and would otherwise never exit. After it, the stream and the queue have no
    // other user on that side.
    if (m_Thread.HasHandle())
        m_Thread.WaitForExit(false);
    Mutex::AutoLock lock(RegistryMutex());
    DestroyFileStream();
    for (const Chunk& chunk : m_Queue)
        ReleaseChunk(chunk.bytes);
    m_Queue.clear();
    Unlink();
}

void WebStreamLoader::Unlink()
{
    // The caller holds the registry mutex. The flag makes a second call harmless: Update unlinks a
    // loader whose levels are all complete, and the destructor calls this again.
    if (!m_Listed)
        return;
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        FirstLoader() = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Listed = false;
}

void WebStreamLoader::Retain()
{
    Mutex::AutoLock lock(RegistryMutex());
    ++m_RefCount;
}

void WebStreamLoader::Release()
{
    bool last;
    {
        Mutex::AutoLock lock(RegistryMutex());
        last = m_RefCount-- <= 1;
    }
    // Deleted outside the lock, since the destructor waits for a thread that may need it.
    if (last)
        delete this;
}

// Chunks.

uint8_t* WebStreamLoader::AcquireChunk()
{
    // Counts the chunk first and gives the count back if it is over the limit, so two callers
    // cannot both take the last place. This holds back a download that outruns unpacking. After a
    // failure nothing may drain the queue any more, so the wait ends with null.
    while (m_ChunksInFlight.fetch_add(1) + 1 > kMaxChunksInFlight)
    {
        m_ChunksInFlight.fetch_sub(1);
        if (m_Failed)
            return nullptr;
        ThreadSleep(kPollSeconds);
    }
    ChunkPool& pool = Pool();
    {
        Mutex::AutoLock lock(pool.mutex);
        if (!pool.free.empty())
        {
            uint8_t* chunk = pool.free.back();
            pool.free.pop_back();
            return chunk;
        }
    }
    return static_cast<uint8_t*>(std::aligned_alloc(16, kChunkSize));
}

void WebStreamLoader::ReleaseChunk(uint8_t* chunk)
{
    m_ChunksInFlight.fetch_sub(1);
    ChunkPool& pool = Pool();
    Mutex::AutoLock lock(pool.mutex);
    if (pool.free.size() >= kPooledChunks)
        std::free(chunk);
    else
        pool.free.push_back(chunk);
}

int WebStreamLoader::FeedData(const uint8_t* bytes, size_t length, int complete)
{
    while (length > 0)
    {
        Chunk chunk;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            // A partly filled last chunk is taken off the queue while bytes are added, so the
            // loader's thread cannot process it halfway through the copy. Byte order therefore
            // depends on a single feeding thread.
            if (!m_Queue.empty() && m_Queue.back().used < kChunkSize)
            {
                chunk = m_Queue.back();
                m_Queue.pop_back();
            }
        }
        if (chunk.bytes == nullptr)
        {
            chunk.bytes = AcquireChunk();
            // The loader has failed, and the remaining bytes are dropped.
            if (chunk.bytes == nullptr)
                break;
        }
        uint32_t count = uint32_t(std::min<size_t>(length, kChunkSize - chunk.used));
        std::memcpy(chunk.bytes + chunk.used, bytes, count);
        chunk.used += count;
        bytes += count;
        length -= count;
        Mutex::AutoLock lock(m_QueueMutex);
        m_Queue.push_back(chunk);
    }
    if (complete == 1)
    {
        // Set after the last chunk is queued; Run relies on this order.
        m_DownloadComplete = true;
        return 1;
    }
    return complete;
}

// The loader's thread.

int WebStreamLoader::ThreadEntry(void* self)
{
    static_cast<WebStreamLoader*>(self)->Run();
    return 0;
}

void WebStreamLoader::Run()
{
    while (!m_Abort)
    {
        // Read before the queue is looked at: if it is true, the last bytes are already queued,
        // and an empty queue really is the end. Read afterwards, it could hide a chunk added in
        // between.
        bool complete = m_DownloadComplete;
        Chunk chunk;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            // Until the download is complete just full chunks are taken, so the first chunk holds
            // either kChunkSize bytes or the whole download.
            bool waiting = m_Queue.empty() ? !complete : (!complete && m_Queue.front().used < kChunkSize);
            if (!waiting && m_Queue.empty())
            {
                EndOfData();
                return;
            }
            if (!waiting)
            {
                chunk = m_Queue.front();
                m_Queue.pop_front();
            }
        }
        if (chunk.bytes == nullptr)
        {
            ThreadSleep(kPollSeconds);
            continue;
        }
        int goOn = ProcessChunk(chunk.bytes, chunk.used);
        ReleaseChunk(chunk.bytes);
        if (goOn == 0)
            return;
    }
    // Aborted: only a stream with all its data is finished; a disk-cache
    // stream with missing data discards its temporary folder when destroyed.
    if (m_Stream != nullptr && m_Stream.load()->GetProcessedSize() == m_Stream.load()->GetTotalSize())
        m_Stream.load()->Finish();
}

void WebStreamLoader::Fail(const std::string& error)
{
    // The text is stored before the flag, because IsDone reports true from the flag alone and a
    // caller may then ask for the error.
    m_Error = error;
    m_Failed = true;
}

void WebStreamLoader::EndOfData()
{
    if (m_Stream == nullptr && !m_Failed)
    {
        // The download ended before a header could be read.
        Fail(kHeaderError);
    }
    else if (m_Stream != nullptr && m_Stream.load()->GetProcessedSize() != m_Stream.load()->GetTotalSize() && !m_Failed)
    {
        // Returns early so that this error is not replaced by one that finishing the incomplete
        // stream may raise.
        Fail("Bad file length.");
        m_Finished = true;
        m_Stream.load()->Finish();
        return;
    }
    if (m_Stream != nullptr)
    {
        // Finishing can itself produce an error, so it is asked for afterwards.
        m_Stream.load()->Finish();
        if (!m_Stream.load()->GetError().empty())
            Fail(m_Stream.load()->GetError());
    }
    // Set last, after a possible Fail, because with an expected checksum IsDone waits for this
    // flag, and Update waits for it with a disk-cache stream.
    m_Finished = true;
}

// Returns 1 to go on and 0 to end the thread. The chunk remains the caller's to release.
int WebStreamLoader::ProcessChunk(const uint8_t* bytes, uint32_t length)
{
    if (!m_HeaderParsed)
    {
        // An incomplete header is a failure too, as there is no second attempt with more data: the
        // header must fit in the first chunk.
        if (ParseWebStreamHeader(m_Header, bytes, bytes + length) != kWebStreamParsed)
        {
            Fail(kHeaderError);
            // Ends Run's loop even though 1 is returned; no stream exists yet that would need
            // finishing.
            m_Abort = true;
            m_BytesReceived += length;
            return 1;
        }
        bytes += m_Header.headerSize;
        // Cannot wrap, because the parse succeeds only if headerSize bytes are present. A chunk of
        // 1000 bytes with a 60-byte header leaves 940.
        length -= m_Header.headerSize;
        m_HeaderParsed = true;
    }
    bool created = false;
    if (m_Stream == nullptr)
    {
        Mutex::AutoLock lock(RegistryMutex());
        CreateFileStream();
        created = true;
    }
    m_Stream.load()->Feed(bytes, length);
    if (m_Stream.load()->GetError().empty())
    {
        m_BytesReceived += length;
        return 1;
    }
    // Falling back to memory is possible with the first chunk alone, since later on the earlier
    // bytes are no longer at hand to feed again.
    if (created && !m_CacheUrl.empty())
    {
        // The cache cannot take this download (for example it is full): go on in memory.
        m_Stream.load()->Finish();
        {
            Mutex::AutoLock lock(RegistryMutex());
            DestroyFileStream();
            // With the URL empty, CreateFileStream picks a memory stream, and the same bytes are
            // fed to it from the start.
            m_CacheUrl.clear();
            CreateFileStream();
        }
        m_Stream.load()->Feed(bytes, length);
        if (m_Stream.load()->GetError().empty())
        {
            m_BytesReceived += length;
            return 1;
        }
    }
    Fail(m_Stream.load()->GetError());
    m_Stream.load()->Finish();
    return 0;
}

void WebStreamLoader::CreateFileStream()
{
    // The caller holds the registry mutex, as Update reads m_Stream under it on the main thread.
    if (!m_HeaderParsed)
        return;
    FileStream* stream;
    // The size of the data area: 5000 bytes in all with a 60-byte header give 4940. A file size of
    // 0, or one no larger than the header, gives 0 instead of wrapping.
    uint32_t rawSize =
        m_Header.completeFileSize > m_Header.headerSize ? m_Header.completeFileSize - m_Header.headerSize : 0;
    if (m_Header.compressed)
    {
        if (!m_CacheUrl.empty())
            stream = new CompressedFileStreamDiskCache(m_CacheUrl, m_Version);
        else
            stream = new CompressedFileStreamMemory();
    }
    else
    {
        UncompressedFileStream* raw;
        if (!m_CacheUrl.empty())
            raw = new UncompressedFileStreamDiskCache(m_CacheUrl, m_Version);
        else
            raw = new UncompressedFileStream();
        raw->SetExpectedSize(rawSize);
        stream = raw;
    }
    stream->SetExpectedCRC(m_ExpectedCRC);
    // Published last, when the expected size and checksum are set.
    m_Stream = stream;
}

void WebStreamLoader::DestroyFileStream()
{
    delete m_Stream.load();
    m_Stream = nullptr;
}

// Main thread.

bool WebStreamLoader::IsDone() const
{
    // A failure counts as done, so that callers stop waiting and can look at the error.
    if (m_Failed)
        return true;
    // The checksum needs the complete data, so with one expected the required levels alone are not
    // enough.
    if (m_ExpectedCRC != 0 && !m_Finished)
        return false;
    return m_Ready;
}

float WebStreamLoader::GetProgressForLevel(int level) const
{
    if (level < 0 || size_t(level) >= m_Header.levels.size())
    {
        ErrorString("GetProgressForLevel level index is out of range");
        return 0.0f;
    }
    if (level < m_LevelsComplete)
        return 1.0f;
    uint32_t end = m_Header.levels[size_t(level)].compressedEnd;
    // Both numbers leave out the file header: 250 bytes received of a level ending at 1000 give
    // 0.25. A level ending at 0 counts as complete, which avoids dividing by zero.
    float progress = end == 0 ? 1.0f : float(m_BytesReceived.load()) / float(end);
    return std::clamp(progress, 0.0f, 1.0f);
}

float WebStreamLoader::GetDownloadProgress() const
{
    if (!m_HeaderParsed)
        return 0.0f;
    return GetProgressForLevel(int(m_Header.requiredLevels) - 1);
}

void WebStreamLoader::Update()
{
    Mutex::AutoLock lock(RegistryMutex());
    if (m_Failed || m_Stream == nullptr || size_t(m_LevelsComplete) == m_Header.levels.size())
        return;
    uint32_t processed = m_Stream.load()->GetProcessedSize();
    size_t complete = size_t(m_LevelsComplete);
    // Counts the levels whose end has been reached: with ends at 100, 300 and 600 and 350 bytes
    // processed, two are complete.
    while (complete < m_Header.levels.size() && m_Header.levels[complete].uncompressedEnd <= processed)
        ++complete;
    if (complete == size_t(m_LevelsComplete))
        return;
    if (m_Stream.load()->IsMemoryKind())
    {
        // The level count stays unchanged if the directory cannot be read yet, so the next Update
        // tries again.
        if (!ReadDirectoryFromBlocks(*m_Stream, true))
            return;
    }
    else if (!m_Finished)
    {
        return;
    }
    m_LevelsComplete = int(complete);
    m_Ready = complete >= m_Header.requiredLevels;
    if (complete == m_Header.levels.size())
        Unlink();
}

void WebStreamLoader::WaitForDecompression()
{
    // Waits without the registry mutex. The thread exits after the end of the data, a failure or
    // an abort, and the Update that follows takes in its final byte count.
    if (m_Thread.HasHandle())
        m_Thread.WaitForExit(false);
    Update();
}

void UpdateAllWebStreamLoaders()
{
    Mutex::AutoLock lock(RegistryMutex());
    for (WebStreamLoader* loader = FirstLoader(); loader != nullptr;)
    {
        // Fetched first, because Update may unlink the loader and clear its m_Next. Update also
        // locks the registry mutex already held here, so that mutex must allow nested locking by
        // one thread.
        WebStreamLoader* next = loader->m_Next;
        loader->Update();
        loader = next;
    }
}

void ShutdownWebStreamLoaders()
{
    {
        Mutex::AutoLock lock(RegistryMutex());
        // The listed loaders are told to stop before the first wait, so their threads wind down
        // side by side.
        for (WebStreamLoader* loader = FirstLoader(); loader != nullptr; loader = loader->m_Next)
            loader->m_Abort = true;
    }
    for (;;)
    {
        WebStreamLoader* running = nullptr;
        {
            Mutex::AutoLock lock(RegistryMutex());
            for (WebStreamLoader* loader = FirstLoader(); loader != nullptr && running == nullptr;
                 loader = loader->m_Next)
            {
                if (loader->m_Thread.HasHandle())
                    running = loader;
            }
        }
        if (running == nullptr)
            break;
        // Waits with the lock released, as the thread may need it, and then searches again from
        // the front because the list may have changed meanwhile.
        running->m_Thread.WaitForExit(false);
    }
    Pool().Clear();
}

} // namespace Orvex
