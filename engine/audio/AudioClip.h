#pragma once

// The asset holding one piece of sound and its kit sound: encoded bytes kept
// in memory, or a stretch of a resource file that is streamed. It decides how
// the kit opens the data (decoded sample, compressed sample or stream), hands
// out voices to sources (one kit stream per playing instance for streams) and
// converts samples between the kit's formats and float arrays.

#include "engine/core/object/NamedObject.h"
#include "engine/scripting/ScriptingTypes.h"
#include "platform/audio/System.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class AudioSource;
class WWW;

class AudioClip : public NamedObject
{
    ORVEX_OBJECT_CLASS(AudioClip, NamedObject, kAudioClipClassID)
public:
    AudioClip(MemoryLabel label, ObjectCreationMode mode);
    ~AudioClip() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    bool LoadSound();
    void ReleaseSounds();
    void Reload();
    std::uint32_t GetMode() const;
    void FillCreateRecord(platform::audio::CreateSoundInfo& info) const;
    // True when the clip can play; a download clip first tries to make its sound.
    bool ReadyToPlay();
    platform::audio::Channel CreateChannel(AudioSource* source);

    void Set3D(bool is3D);
    bool Is3D() const { return m_3D; }
    bool IsStream() const;
    float GetLength() const;
    std::uint32_t GetSampleCount() const;
    int GetChannelCount() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    int GetType() const { return m_Type; }
    int GetFormat() const { return m_Format; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    platform::audio::Sound* GetSound() const { return m_Sound; }

    void SetData(const float* samples, int frameCount, int frameOffset);
    void GetData(float* buffer, int frameCount, int frameOffset) const;

    // Bytes of an encoded file, opened with the load mode (0 decode, 1 compressed, 2 stream).
    bool InitFromMemory(const std::uint8_t* data, std::size_t size, bool is3D, bool useHardware, int loadMode, int type,
                        int format);
    // A clip a script fills: through the managed clip's reader and
    // set-position methods when it has them (called on the mixer's thread),
    // else through SetData. Length in frames; samples are 32-bit floats.
    bool InitFromScript(const std::string& name, std::uint32_t lengthFrames, int channels, int frequency, bool is3D,
                        bool stream);
    bool IsScriptCreated() const { return m_ScriptCreated; }
    // A clip of a web request's bytes (type 0: from the URL's extension),
    // made once the download is complete, or at once when it streams; false,
    // with an error logged, for types it cannot be.
    bool InitFromDownload(WWW* download, bool stream, int type);
    bool IsFromDownload() const { return m_Download != nullptr; }
    // A stretch of a resource file, streamed from there.
    void SetStreamedResource(const std::string& path, std::uint32_t offset, std::uint32_t size);

private:
    struct StreamInstance
    {
        platform::audio::Sound* sound = nullptr;
        platform::audio::Channel channel;
    };
    platform::audio::Sound* CreateKitSound();
    platform::audio::Sound* CreateDownloadSound();
    void ReleaseDownload();
    void BindScriptCallbacks();
    // The kit's callbacks of script-fed clips (mixer or creating thread).
    static int ScriptReadCallback(platform::audio::Sound* sound, void* data, unsigned int lengthBytes);
    static int ScriptSetPositionCallback(platform::audio::Sound* sound, int subsound, unsigned int position, int unit);

    int m_Frequency = 0;
    int m_Type = 0;
    int m_Format = 0;
    int m_Channels = 0;
    bool m_3D = true;
    bool m_UseHardware = false;
    int m_BitsPerSample = 0;
    std::vector<std::uint8_t> m_AudioData;
    int m_Stream = 0;
    std::uint32_t m_ResourceSize = 0;
    std::uint32_t m_ResourceOffset = 0;
    std::string m_ResourcePath;
    platform::audio::Sound* m_Sound = nullptr;
    int m_LoadState = 3;
    std::vector<StreamInstance> m_StreamInstances;
    bool m_ScriptCreated = false;
    std::uint32_t m_ScriptLength = 0;
    bool m_ScriptStream = true;
    MonoDomain* m_ScriptDomain = nullptr;
    MonoMethod* m_ReaderMethod = nullptr;
    MonoMethod* m_SetPositionMethod = nullptr;
    WWW* m_Download = nullptr; // a reference held while the clip lives
    bool m_StreamingDownload = false;
};

// Kit sound type of a file extension ("ogg" 14, "mp2"/"mp3" 13, "wav" 20,
// "it" 10, "xm" 21, "s3m" 17, "mod" 12, anything else 0), in any case.
int GetAudioTypeFromExtension(const std::string& extension);
bool IsDownloadFormatSupported(const std::string& url);
// A new clip of the download (AudioClip::InitFromDownload); null, the clip
// destroyed, when it cannot be made.
AudioClip* CreateAudioClipFromDownload(WWW* download, bool is3D, bool stream, int type);

} // namespace Orvex
