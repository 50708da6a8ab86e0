/*
 * Describes a settings object that is filled by one Transfer call and then read through small
 * inline getters. The value structs at the top carry their own Transfer, so the manager can stream
 * them in place as parts of itself. Member initialisers supply the state before any load, and
 * loaded data replaces it. ScreenManager takes its autorotation switches from here, and code that
 * reaches the object through GetPlayerSettings has to handle null early in start-up.
 */
#pragma once

// The project-wide player options chosen when the game was built. Read-only
// at run time except for run-in-background. Many fields serve other
// platforms; they are carried so the data file reads and writes unchanged.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <string>

namespace Orvex
{
// Stands for the texture class in the cursor reference's stored type.
struct Texture2DReference
{
    static const char* GetClassStringStatic() { return "Texture2D"; }
};

struct PlayerVector2
{
    // The reported type is "Vector2f", not the C++ name, so renaming the struct leaves the
    // reported type unchanged.
    static const char* GetTypeString() { return "Vector2f"; }
    // Holds because the struct is just two floats; adding a PPtr member would make it untrue.
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Fields are visited in call order, so x has to stay ahead of y for data that is laid out
        // by position.
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
    float x = 0;
    float y = 0;
};

struct AspectRatios
{
    static const char* GetTypeString() { return "AspectRatios"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The keys are ratio labels, not member names, so renaming a member does not touch them.
        transfer.Transfer(ratio4x3, "4:3");
        transfer.Transfer(ratio5x4, "5:4");
        transfer.Transfer(ratio16x10, "16:10");
        transfer.Transfer(ratio16x9, "16:9");
        transfer.Transfer(others, "Others");
        // Five bools in a row end at an odd offset, so the position is realigned before whatever
        // follows this struct in its owner.
        transfer.Align();
    }
    // Each ratio starts allowed, so data has to switch one off explicitly.
    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;
    bool others = true;
};

class PlayerSettings : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(PlayerSettings, GlobalGameManager, kPlayerSettingsClassID)
public:
    // Sets nothing itself: the options start from the member initialisers below.
    PlayerSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    // Only declared here. The body must be visible, or explicitly instantiated, for each transfer
    // type in use, otherwise the program does not link.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Registers the older names of renamed fields.
    static void InitializeClass();

    void CheckConsistency() override;

    int GetDefaultScreenOrientation() const { return m_DefaultScreenOrientation; }
    int GetTargetGlesGraphics() const { return m_TargetGlesGraphics; }
    int GetTargetResolution() const { return m_TargetResolution; }
    int GetAccelerometerFrequency() const { return m_AccelerometerFrequency; }
    // Gives the instance ID and not a texture, so callers look the object up themselves and this
    // header needs no texture class.
    int GetDefaultCursorInstanceID() const { return m_DefaultCursor.GetInstanceID(); }
    PlayerVector2 GetCursorHotspot() const { return m_CursorHotspot; }
    int GetRenderingPath() const { return m_RenderingPath; }
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    // The stored choice as it is. GetDesiredColorSpace is the one that also weighs what the device
    // supports.
    int GetActiveColorSpace() const { return m_ActiveColorSpace; }
    // Orientation 0 portrait, 1 upside down, 2 landscape right, 3 landscape left.
    bool GetAutorotationAllowed(int orientation) const;
    bool GetUseOSAutorotation() const { return m_UseOSAutorotation; }
    bool GetUse32BitDisplayBuffer() const { return m_Use32BitDisplayBuffer; }
    bool GetUse24BitDepthBuffer() const { return m_Use24BitDepthBuffer; }
    bool GetRunInBackground() const { return m_RunInBackground; }
    // Changes the loaded object only; nothing in this setter saves the value.
    void SetRunInBackground(bool value) { m_RunInBackground = value; }
    bool GetOverrideIPodMusic() const { return m_OverrideIPodMusic; }
    bool GetPrepareIOSForRecording() const { return m_PrepareIOSForRecording; }
    bool GetEnableHWStatistics() const { return m_EnableHWStatistics; }
    bool GetGPUSkinning() const { return m_GPUSkinning; }
    // The string getters return references into this object, so copy the text if it must outlive
    // the manager or a reload.
    const std::string& GetBundleIdentifier() const { return m_BundleIdentifier; }
    const std::string& GetCompanyName() const { return m_CompanyName; }
    const std::string& GetProductName() const { return m_ProductName; }
    // The web-hosted player's address and source: always empty here.
    const std::string& GetAbsoluteURL() const { return m_AbsoluteURL; }
    const std::string& GetSourceValue() const { return m_SourceValue; }

    // The colour space to render in: linear only where sRGB textures are supported.
    int GetDesiredColorSpace(bool deviceSupportsSRGB) const;

private:
    bool m_AndroidProfiler = false;
    // Values 0 to 3 are the fixed orientations that ScreenManager::RequestDefaultOrientation
    // accepts. The default of 4 is outside that range, so passing it there requests nothing.
    std::int32_t m_DefaultScreenOrientation = 4;
    std::int32_t m_TargetDevice = 2;
    std::int32_t m_TargetGlesGraphics = 1;
    std::int32_t m_TargetResolution = 0;
    std::int32_t m_AccelerometerFrequency = 60;
    std::string m_CompanyName;
    std::string m_ProductName;
    PPtr<Texture2DReference> m_DefaultCursor;
    PlayerVector2 m_CursorHotspot;
    std::int32_t m_DefaultScreenWidth = 1024;
    std::int32_t m_DefaultScreenHeight = 768;
    std::int32_t m_DefaultScreenWidthWeb = 960;
    std::int32_t m_DefaultScreenHeightWeb = 600;
    std::int32_t m_RenderingPath = 1;
    std::int32_t m_MobileRenderingPath = 1;
    std::int32_t m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    bool m_UseDX11 = true;
    bool m_Stereoscopic3D = false;
    std::int32_t m_IOSShowActivityIndicatorOnLoading = -1;
    std::int32_t m_AndroidShowActivityIndicatorOnLoading = -1;
    std::int32_t m_DisplayResolutionDialog = 1;
    // Four switches to match the four orientations that GetAutorotationAllowed takes, all on until
    // data says otherwise.
    bool m_AllowedAutorotate[4] = {true, true, true, true};
    bool m_UseOSAutorotation = true;
    bool m_Use32BitDisplayBuffer = true;
    bool m_Use24BitDepthBuffer = true;
    bool m_DefaultIsFullScreen = true;
    bool m_DefaultIsNativeResolution = true;
    bool m_RunInBackground = false;
    bool m_CaptureSingleScreen = false;
    bool m_OverrideIPodMusic = false;
    bool m_PrepareIOSForRecording = false;
    bool m_EnableHWStatistics = true;
    bool m_UsePlayerLog = true;
    bool m_StripPhysics = false;
    bool m_ForceSingleInstance = false;
    bool m_ResizableWindow = false;
    std::uint8_t m_Reserved = 0;
    bool m_GPUSkinning = false;
    bool m_XboxPIXTextureCapture = false;
    bool m_XboxEnableAvatar = false;
    bool m_XboxEnableKinect = false;
    bool m_XboxEnableKinectAutoTracking = false;
    bool m_XboxEnableFitness = false;
    bool m_VisibleInBackground = false;
    std::int32_t m_MacFullscreenMode = 2;
    std::int32_t m_D3D9FullscreenMode = 1;
    bool m_D3D11ForceExclusiveMode = false;
    std::uint32_t m_XboxSpeechDB = 0;
    bool m_XboxEnableHeadOrientation = false;
    bool m_XboxEnableGuest = false;
    std::int32_t m_VideoMemoryForVertexBuffers = 0;
    AspectRatios m_SupportedAspectRatios;
    // Starts non-empty, unlike the company and product names, so GetBundleIdentifier has an answer
    // before data is loaded.
    std::string m_BundleIdentifier = "com.Company.ProductName";
    bool m_MetroEnableIndependentInputSource = false;
    bool m_MetroEnableLowLatencyPresentationAPI = false;

    // Kept as members because their getters return references, which need a string that outlives
    // the call.
    std::string m_AbsoluteURL;
    std::string m_SourceValue;
};

// The manager in its table slot; null before the main data is loaded.
PlayerSettings* GetPlayerSettings();

} // namespace Orvex
