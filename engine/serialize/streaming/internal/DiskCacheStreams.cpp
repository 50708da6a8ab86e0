/*
 * Writes the files of a web stream to disk as their bytes arrive and turns the result into a cache
 * entry at the end. Both stream classes follow one path: the first bytes give the directory and
 * lead to a space reservation, WritePiece sorts each piece into its files, and Finish calls
 * Commit, which adds the entry info and renames the folder into place. An error set on the way
 * keeps Finish from committing, and the writer's destructor then removes the temporary folder. The
 * streams hold the file list mutex while the writer walks the list.
 */
#include "engine/serialize/streaming/internal/DiskCacheStreams.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/WebStreamFormat.h"

namespace Orvex
{
namespace
{
const uint32_t kStagingSize = 262144;
const char kNoSpaceError[] = "Not enough space in cache to write file.";
} // namespace

CacheEntryWriter::CacheEntryWriter(const std::string& url, int version) : m_Url(url), m_Version(version)
{
    m_TempFolder = CreateTempFolder();
    // Without a temporary folder the writer stays inert: ReserveSpace and Commit both check for
    // the empty path and report an error.
    if (m_TempFolder.empty())
        return;
    // Held open and locked until the commit: the sweep of temporary folders
    // leaves a folder alone while its writer lives.
    std::string lockPath = AppendPathName(m_TempFolder, kCacheLockFileName);
    // O_CLOEXEC matters for the lock: flock belongs to the open file description, so a program
    // started by this process would otherwise inherit it and keep the lock held after the close
    // here.
    m_LockFile = open(lockPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_LockFile >= 0)
        flock(m_LockFile, LOCK_EX | LOCK_NB);
}

CacheEntryWriter::~CacheEntryWriter()
{
    // After a successful Commit the path is empty and nothing is removed.
    CloseFiles();
    if (!m_TempFolder.empty() && IsDirectoryCreated(m_TempFolder))
        RemovePathTree(m_TempFolder);
}

void CacheEntryWriter::CloseFiles()
{
    if (m_DataFile.IsOpen())
        m_DataFile.Close();
    m_OpenName.clear();
    if (m_LockFile >= 0)
    {
        close(m_LockFile);
        m_LockFile = -1;
    }
}

bool CacheEntryWriter::ReserveSpace(uint32_t size, std::string& error)
{
    BundleCache* cache = GetCachingManager().GetCurrentCache();
    // FreeSpace is asked only when the gap between maximum and used bytes is smaller than the
    // request.
    if (m_TempFolder.empty() || cache == nullptr ||
        (cache->GetMaximumBytes() - cache->GetUsedBytes() < int64_t(size) && !cache->FreeSpace(size)))
    {
        error = kNoSpaceError;
        return false;
    }
    return true;
}

void CacheEntryWriter::WritePiece(const std::vector<WebStreamFileEntry>& files, uint32_t position, const uint8_t* bytes,
                                  uint32_t length, std::string& error)
{
    // Computed in 64 bits, so the sum does not wrap when position and length together pass 4 GiB.
    uint64_t pieceEnd = uint64_t(position) + length;
    for (;;)
    {
        bool blocked = false;
        bool wrote = false;
        for (const WebStreamFileEntry& entry : files)
        {
            // An entry starting exactly at pieceEnd is let through, so that an empty file at the
            // very end of the data still gets created. A non-empty one is opened with nothing
            // written and waits for the next piece.
            if (pieceEnd < entry.start || position >= entry.end)
                continue;
            if (entry.name != m_OpenName)
            {
                if (!m_OpenName.empty())
                {
                    // Only one file is open at a time, so this entry has to wait for a later pass.
                    blocked = true;
                    continue;
                }
                if (!m_DataFile.Open(AppendPathName(m_TempFolder, entry.name), kFileWrite, kFileOptionSilent))
                {
                    error = "Couldn't write to cache file!";
                    continue;
                }
                m_OpenName = entry.name;
            }
            // For an entry [100, 300) and a piece at 50 of 100 bytes, the first 50 source bytes
            // are skipped and 50 go to file offset 0. The next piece, at 150 with 400 bytes,
            // starts at file offset 50 and is cut to the 150 bytes left, which completes and
            // closes the file.
            uint32_t fileLength = entry.end - entry.start;
            uint32_t fileOffset = position > entry.start ? position - entry.start : 0;
            uint32_t source = entry.start > position ? entry.start - position : 0;
            uint32_t count = std::min(length - source, fileLength - fileOffset);
            if (count > 0 && !m_DataFile.WriteAt(long(fileOffset), bytes + source, count))
                error = "Couldn't write to cache file!";
            m_BytesWritten += count;
            wrote = true;
            if (fileOffset + count >= fileLength)
            {
                m_DataFile.Close();
                m_OpenName.clear();
            }
        }
        // Entries of a well-formed directory never stay blocked; a pass that
        // writes nothing ends the loop whatever the directory says.
        if (!blocked || !wrote)
            return;
    }
}

void CacheEntryWriter::Commit(const std::vector<WebStreamFileEntry>& files, std::string& error)
{
    BundleCache* cache = GetCachingManager().GetCurrentCache();
    if (cache == nullptr || cache->GetPath("", true).empty() || m_TempFolder.empty())
    {
        error = "Couldn't write cache header file.";
        return;
    }
    std::vector<std::string> names;
    for (const WebStreamFileEntry& entry : files)
        names.push_back(entry.name);
    size_t infoLength = WriteEntryInfo(m_TempFolder, names, CacheTimeNow());
    if (infoLength == 0)
    {
        error = "Couldn't write cache header file.";
        return;
    }
    // The size given to the index covers the info file as well as the data.
    m_BytesWritten += uint32_t(infoLength);

    std::string finalFolder = cache->GetPath(cache->GetFolderName(m_Url, m_Version), false);
    if (IsDirectoryCreated(finalFolder) && !RemovePathTree(finalFolder))
    {
        error = "Couldn't remove existing cached file.";
        return;
    }
    // The lock is held until the folder is ready to move. Its file is unlinked so that it does not
    // become part of the finished entry.
    CloseFiles();
    unlink(AppendPathName(m_TempFolder, kCacheLockFileName).c_str());
    if (!RenamePath(m_TempFolder, finalFolder))
    {
        error = "Couldn't move cache data into place.";
        return;
    }
    // The folder now belongs to the cache; the empty path keeps the destructor from touching it.
    m_TempFolder.clear();
    PrintConsole("%s cached to %s\n", RedactURLForLog(m_Url).c_str(), finalFolder.c_str());
    cache->AddIndexEntry(finalFolder, m_BytesWritten);
}

// Compressed.

void CompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    RecordFile(name, start, end, nullptr);
}

void CompressedFileStreamDiskCache::ProcessDecodedBytes(uint32_t length)
{
    std::string error;
    uint32_t position = GetProcessedSize();
    // Position 0 marks the first decoded piece. Space and directory are settled before the write
    // below, which needs the file list.
    if (position == 0)
    {
        if (!m_Writer.ReserveSpace(GetTotalSize(), error))
        {
            SetError(error);
            return;
        }
        if (!ReadDirectory(OutputBuffer(), length))
            return;
    }
    // Output beyond the total size is dropped: with a total of 1000 and 900 processed, a piece of
    // 300 writes 100 bytes.
    length = std::min(length, GetTotalSize() - position);
    Mutex::AutoLock lock(GetFileListMutex());
    m_Writer.WritePiece(GetFiles(), position, OutputBuffer(), length, error);
    if (!error.empty())
        SetError(error);
}

void CompressedFileStreamDiskCache::Finish()
{
    if (GetError().empty())
    {
        std::string error;
        Mutex::AutoLock lock(GetFileListMutex());
        m_Writer.Commit(GetFiles(), error);
        if (!error.empty())
            SetError(error);
    }
    // The base class finishes after an error too, and by now the list lock is released.
    CompressedFileStream::Finish();
}

// Raw.

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    RecordFile(name, start, end, nullptr);
}

void UncompressedFileStreamDiskCache::Feed(const uint8_t* bytes, uint32_t length)
{
    if (!GetError().empty() || m_ReceivedSize > m_ExpectedSize)
        return;
    for (uint32_t done = 0; done < length;)
    {
        // A call with 600000 bytes is written as pieces of 262144, 262144 and 75712.
        uint32_t piece = std::min(kStagingSize, length - done);
        std::string error;
        if (!m_Started)
        {
            if (!ReadDirectory(bytes + done, piece))
                return;
            if (!m_Writer.ReserveSpace(m_ExpectedSize, error))
            {
                SetError(error);
                return;
            }
            m_Started = true;
        }
        {
            Mutex::AutoLock lock(GetFileListMutex());
            m_Writer.WritePiece(GetFiles(), m_ReceivedSize, bytes + done, piece, error);
        }
        if (!error.empty())
        {
            SetError(error);
            return;
        }
        // Advanced only after the write, because WritePiece takes this count as the position of
        // the piece.
        m_ReceivedSize += piece;
        done += piece;
    }
}

void UncompressedFileStreamDiskCache::Finish()
{
    if (!GetError().empty())
        return;
    std::string error;
    Mutex::AutoLock lock(GetFileListMutex());
    m_Writer.Commit(GetFiles(), error);
    if (!error.empty())
        SetError(error);
}

} // namespace Orvex
