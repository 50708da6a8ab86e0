// Clips made from a web request. The kit reads the bytes received so far
// through file callbacks whose file name is the request; the request's
// partial data is locked around every access, since the kit may read on its
// own threads while the transfer goes on.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/serialize/streaming/WWW.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Orvex
{
namespace kit = platform::audio;

namespace
{
// The kit's handle for one open of a request, created by OpenDownload and deleted by
// CloseDownload. It has its own read position, so several sounds can read the same request. It
// holds no reference; the clip's reference keeps the request alive.
struct DownloadFile
{
    WWW* download = nullptr;
    unsigned int position = 0;
    unsigned int estimatedSize = 0;
};

// Holds the request's partial data for the scope.
class PartialDataLock
{
public:
    // Every return path of the callbacks releases the lock through the destructor. Copying is
    // disabled because a copy would unlock a second time.
    explicit PartialDataLock(WWW& download) : m_Download(download) { m_Download.LockPartialData(); }
    ~PartialDataLock() { m_Download.UnlockPartialData(); }
    PartialDataLock(const PartialDataLock&) = delete;
    PartialDataLock& operator=(const PartialDataLock&) = delete;

private:
    WWW& m_Download;
};

// Opens a request as if it were a file. The reported size is a guess from the progress, since the
// kit wants a length while data is still arriving.
int OpenDownload(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    if (name == nullptr)
        return kit::kErrInvalidParameter;
    // The name is the request's address, passed in place of a path by CreateSoundFromDownload; it
    // must never be read as text.
    WWW& download = *reinterpret_cast<WWW*>(const_cast<char*>(name));
    // Asked before the lock: the request takes it to answer.
    const float progress = download.GetProgress();
    PartialDataLock lock(download);
    const std::size_t received = download.GetPartialSize();
    if (received == 0)
        return kit::kErrNotReady;
    // Without a known length, what has arrived is all there is so far.
    const double estimate = progress > 0 ? static_cast<double>(received) * (1.0 / progress) : double(received);
    const double limit = static_cast<double>(std::numeric_limits<unsigned int>::max());
    // Clamped first, as converting a double beyond the unsigned range is undefined.
    auto* file = new DownloadFile{&download, 0, static_cast<unsigned int>(std::min(estimate, limit))};
    *fileSize = file->estimatedSize;
    *handle = file;
    *userData = file;
    return kit::kOk;
}

int CloseDownload(void* handle, void*)
{
    if (handle == nullptr)
        return kit::kErrInvalidParameter;
    delete static_cast<DownloadFile*>(handle);
    return kit::kOk;
}

// Copies what has arrived and never waits for more. With 1000 bytes received, position 900 and 200
// wanted, it delivers 100 and reports end of file.
int ReadDownload(void* handle, void* buffer, unsigned int wanted, unsigned int* read, void*)
{
    if (handle == nullptr)
        return kit::kErrInvalidParameter;
    auto& file = *static_cast<DownloadFile*>(handle);
    PartialDataLock lock(*file.download);
    const std::size_t received = file.download->GetPartialSize();
    // Besides reporting missing data, this keeps the unsigned subtraction below from wrapping.
    if (received < file.position)
        return kit::kErrNotReady;
    const auto n = static_cast<unsigned int>(std::min<std::size_t>(received - file.position, wanted));
    if (n > 0)
        std::memcpy(buffer, file.download->GetPartialData() + file.position, n);
    file.position += n;
    *read = n;
    return n < wanted ? kit::kErrEndOfFile : kit::kOk;
}

// Can only move within the bytes already received; one past the last is allowed. A refused seek
// leaves the position as it was.
int SeekDownload(void* handle, unsigned int position, void*)
{
    if (handle == nullptr)
        return kit::kErrInvalidParameter;
    auto& file = *static_cast<DownloadFile*>(handle);
    PartialDataLock lock(*file.download);
    if (position > file.download->GetPartialSize() || position > file.estimatedSize)
        return kit::kErrCannotSeek;
    file.position = position;
    return kit::kOk;
}

// InitFromDownload refuses to stream these types, which must be complete before they play.
bool IsTrackerType(int type)
{
    return type == kit::kSoundTypeXM || type == kit::kSoundTypeIT || type == kit::kSoundTypeMOD ||
           type == kit::kSoundTypeS3M;
}

// The last extension of the URL's last path component, lowered.
std::string DownloadExtension(const std::string& url)
{
    const std::size_t slash = url.find_last_of('/');
    const std::size_t dot = url.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = url.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}
} // namespace

// Opens a sound on the request through the callbacks above. Returns null without a kit system or
// when creation fails, after recording the kit's result.
kit::Sound* AudioManager::CreateSoundFromDownload(WWW& download, bool is3D, int type, int format, int frequency,
                                                  int channels, bool stream)
{
    if (m_System == nullptr)
        return nullptr;
    kit::CreateSoundInfo info;
    info.numChannels = channels;
    info.defaultFrequency = frequency;
    info.format = format;
    info.decodeBufferSize = 16384;
    // The user data is the request here, not the clip as in FillCreateRecord, so code that expects
    // a clip must not be given these sounds.
    info.userData = &download;
    info.suggestedSoundType = type;
    info.fileOpen = &OpenDownload;
    info.fileClose = &CloseDownload;
    info.fileRead = &ReadDownload;
    info.fileSeek = &SeekDownload;
    std::uint32_t mode = type == kit::kSoundTypeMPEG ? kit::kModeMpegSearch : kit::kModeIgnoreTags;
    mode |=
        kit::kModeSoftware | (is3D ? kit::kMode3D : kit::kMode2D) | kit::kModeLoopNormal | kit::kMode3DCustomRolloff;
    if (type == kit::kSoundTypeRaw)
        mode |= kit::kModeOpenRaw;
    mode |= stream ? kit::kModeCreateStream : kit::kModeCreateSample;
    // Only a fully decoded MPEG sound gets accurate timing; a streamed one goes without.
    if (type == kit::kSoundTypeMPEG && !stream)
        mode |= kit::kModeAccurateTime;
    kit::Sound* sound = nullptr;
    const int result = m_System->CreateSound(reinterpret_cast<const char*>(&download), mode, &info, &sound);
    if (result != kit::kOk)
    {
        RecordKitResult(result);
        return nullptr;
    }
    // The sound is created with the loop flag, then handed out with looping off.
    sound->SetMode(kit::kModeLoopOff);
    return sound;
}

// True means the request was accepted, not that a sound exists. The checks come before the
// reference is taken, so a refusal leaves the held download alone.
bool AudioClip::InitFromDownload(WWW* download, bool stream, int type)
{
    if (download == nullptr)
        return false;
    const std::string url = download->GetUrl();
    const std::string extension = DownloadExtension(url);
    // An explicit type wins over the extension, which lets a URL without a usable one work.
    m_Type = type != 0 ? type : GetAudioTypeFromExtension(extension);
    if (m_Type == 0)
    {
        ErrorStringObject(
            LogFormat("Unable to determine the audio type from the URL (%s) . Please specify the type.", url.c_str())
                .c_str(),
            GetInstanceID());
        return false;
    }
    if (stream && IsTrackerType(m_Type))
    {
        ErrorString("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded "
                    "before they can play.");
        return false;
    }
    if (m_Type == kit::kSoundTypeOggVorbis)
    {
        ErrorStringFormat("Streaming of '%s' on this platform is not supported", extension.c_str());
        return false;
    }
    // Retained before the old one is released: if both are the same request, the count can't drop
    // to zero in between.
    download->Retain();
    ReleaseDownload();
    m_Download = download;
    m_StreamingDownload = stream;
    // The result is ignored on purpose of the contract above: an unfinished, non-streaming
    // download has no sound yet, and ReadyToPlay tries again later.
    LoadSound();
    return true;
}

void AudioClip::ReleaseDownload()
{
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = nullptr;
}

// Clips without a download always answer true, even if they have no sound; CreateChannel then
// returns an empty channel. A download clip retries its load on each call until one succeeds.
bool AudioClip::ReadyToPlay()
{
    if (m_Download == nullptr || m_LoadState == 0)
        return true;
    if (!LoadSound())
    {
        m_LoadState = 3;
        return false;
    }
    return true;
}

// Called by CreateKitSound once m_Download is known to be set. Without streaming it returns null
// until the request is done; with streaming it may open on partial data.
kit::Sound* AudioClip::CreateDownloadSound()
{
    AudioManager* manager = GetAudioManager();
    if (manager == nullptr || (!m_Download->IsDone() && !m_StreamingDownload))
        return nullptr;
    return manager->CreateSoundFromDownload(*m_Download, m_3D, m_Type, m_Format, m_Frequency, m_Channels,
                                            m_StreamingDownload);
}

AudioClip* CreateAudioClipFromDownload(WWW* download, bool is3D, bool stream, int type)
{
    AudioClip* clip = ProduceObject<AudioClip>();
    clip->Reset();
    // Set before the init, which may create the sound at once and passes m_3D on to the kit.
    clip->Set3D(is3D);
    if (!clip->InitFromDownload(download, stream, type))
    {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

} // namespace Orvex
