/*
 * Moves the player's settings between the object and serialized data, then brings loaded values
 * into range and answers questions about them. One field list in Transfer serves each kind of
 * transfer, so its names, order and alignment together form the data layout. Values arrive there
 * unchecked; CheckConsistency limits the rendering path and colour space afterwards, and the
 * getters rely on the stored members. Field names from older data are mapped to the present ones
 * by InitializeClass.
 */
#include "engine/player/PlayerSettings.h"

#include "engine/base/Log.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/transfer/FieldRenaming.h"

#include <algorithm>

namespace Orvex
{
template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    // The base class's fields come first in the layout, ahead of this class's own.
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AndroidProfiler, "AndroidProfiler");
    // Align closes a run of small fields so that the next field starts on a boundary. A flag added
    // to a run belongs before its Align; moving or dropping one shifts what follows in data read
    // by position.
    transfer.Align();
    transfer.Transfer(m_DefaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(m_TargetDevice, "targetDevice");
    transfer.Transfer(m_TargetGlesGraphics, "targetGlesGraphics");
    // Renumbered at the end of this function: a loaded 2 becomes 0 and a loaded 1 becomes 6, while
    // other values stay. Neither 0 nor 6 is mapped again, so a second transfer leaves the result
    // alone.
    transfer.Transfer(m_TargetResolution, "targetResolution");
    transfer.Transfer(m_AccelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(m_CompanyName, "companyName");
    transfer.Transfer(m_ProductName, "productName");
    transfer.Transfer(m_DefaultCursor, "defaultCursor");
    transfer.Transfer(m_CursorHotspot, "cursorHotspot");
    transfer.Transfer(m_DefaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(m_DefaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(m_DefaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(m_DefaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Transfer(m_UseDX11, "m_UseDX11");
    transfer.Transfer(m_Stereoscopic3D, "m_Stereoscopic3D");
    transfer.Align();
    transfer.Transfer(m_IOSShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(m_AndroidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(m_DisplayResolutionDialog, "displayResolutionDialog");
    // The index is the orientation number that GetAutorotationAllowed takes: 0 portrait, 1 upside
    // down, 2 landscape right, 3 landscape left. Swapping two entries would change the answers for
    // existing data.
    transfer.Transfer(m_AllowedAutorotate[0], "allowedAutorotateToPortrait");
    transfer.Transfer(m_AllowedAutorotate[1], "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(m_AllowedAutorotate[2], "allowedAutorotateToLandscapeRight");
    transfer.Transfer(m_AllowedAutorotate[3], "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(m_UseOSAutorotation, "useOSAutorotation");
    transfer.Transfer(m_Use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(m_Use24BitDepthBuffer, "use24BitDepthBuffer");
    transfer.Align();
    transfer.Transfer(m_DefaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(m_DefaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(m_RunInBackground, "runInBackground");
    transfer.Transfer(m_CaptureSingleScreen, "captureSingleScreen");
    // The spaces are part of the stored name; tidying them would keep data matched by name from
    // finding this field.
    transfer.Transfer(m_OverrideIPodMusic, "Override IPod Music");
    transfer.Transfer(m_PrepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(m_EnableHWStatistics, "enableHWStatistics");
    transfer.Transfer(m_UsePlayerLog, "usePlayerLog");
    transfer.Transfer(m_StripPhysics, "stripPhysics");
    transfer.Transfer(m_ForceSingleInstance, "forceSingleInstance");
    transfer.Transfer(m_ResizableWindow, "resizableWindow");
    // Holds its place in the field order, so the fields after it keep their positions.
    transfer.Transfer(m_Reserved, "m_Reserved");
    transfer.Transfer(m_GPUSkinning, "gpuSkinning");
    transfer.Transfer(m_XboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(m_XboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(m_XboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(m_XboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(m_XboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(m_VisibleInBackground, "visibleInBackground");
    transfer.Align();
    transfer.Transfer(m_MacFullscreenMode, "macFullscreenMode");
    transfer.Transfer(m_D3D9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(m_D3D11ForceExclusiveMode, "d3d11ForceExclusiveMode");
    transfer.Align();
    transfer.Transfer(m_XboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(m_XboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Transfer(m_XboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(m_VideoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    // The stored name differs from the member's, so the member can be renamed freely but the text
    // cannot.
    transfer.Transfer(m_BundleIdentifier, "iPhoneBundleIdentifier");
    transfer.Align();
    transfer.Transfer(m_MetroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(m_MetroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI");
    transfer.Align();

    // Older data numbered the target resolutions differently; a value written
    // back is already in the current numbering.
    if (m_TargetResolution == 2)
        m_TargetResolution = 0;
    else if (m_TargetResolution == 1)
        m_TargetResolution = 6;
}

ORVEX_IMPLEMENT_CLASS(PlayerSettings)

void PlayerSettings::InitializeClass()
{
    // The old name comes first, then the one Transfer uses: a value stored as
    // defaultWebScreenWidth loads into m_DefaultScreenWidthWeb. Renaming a field in Transfer needs
    // an entry like these for existing data to keep its value.
    RegisterFieldRenaming("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldRenaming("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

void PlayerSettings::CheckConsistency()
{
    // Out-of-range values move to the nearest end: a path of 5 becomes 2 and -1 becomes 0.
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    // The array has entries 0 to 3, so an orientation of 4 or -1 is logged and answered as not
    // allowed instead of reading outside it.
    if (orientation < 0 || orientation > 3)
    {
        ErrorString("orientation out of range");
        return false;
    }
    return m_AllowedAutorotate[orientation];
}

int PlayerSettings::GetDesiredColorSpace(bool deviceSupportsSRGB) const
{
    // A device without sRGB support gets 0 whatever the setting says; the setting itself is left
    // unchanged.
    return deviceSupportsSRGB ? m_ActiveColorSpace : 0;
}

PlayerSettings* GetPlayerSettings()
{
    // The type argument and the manager slot must name the same class, since the result is used as
    // a PlayerSettings.
    return GetManager<PlayerSettings>(kPlayerSettingsManager);
}

} // namespace Orvex
