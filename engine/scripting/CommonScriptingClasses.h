#pragma once

// The fixed table of managed types and methods that native code uses by
// slot, filled once after every assembly load. Missing required entries are
// reported and stay null; code that uses a slot checks it for null.

#include "engine/scripting/ScriptingMethod.h"

namespace Orvex
{
class ScriptingManager;

enum CommonScriptingSlot : int
{
    kCommonMonoBehaviour = 0,
    kCommonComponent = 1,
    kCommonScriptableObject = 2,
    kCommonVector2 = 3,
    kCommonVector3 = 4,
    kCommonVector4 = 5,
    kCommonRect = 6,
    kCommonRectOffset = 7,
    kCommonQuaternion = 8,
    kCommonMatrix4x4 = 9,
    kCommonBounds = 10,
    kCommonResolution = 11,
    kCommonParticle = 12,
    kCommonColor = 13,
    kCommonColor32 = 14,
    kCommonRaycastHit = 15,
    kCommonRaycastHit2D = 16,
    kCommonAnimationState = 17,
    kCommonCollider = 18,
    kCommonCamera = 19,
    kCommonRenderTexture = 20,
    kCommonLayerMask = 21,
    kCommonSerializeField = 22,
    kCommonEnum = 23,
    kCommonIEnumerator = 24,
    kCommonSystemObject = 25,
    kCommonIntPtr = 26,
    kCommonUInt16 = 27,
    kCommonUInt32 = 28,
    kCommonInt16 = 29,
    kCommonMulticastDelegate = 30,
    kCommonByte = 31,
    kCommonInt32 = 32,
    kCommonString = 33,
    kCommonSingle = 34,
    kCommonDouble = 35,
    kCommonWaitForSeconds = 36,
    kCommonWaitForFixedUpdate = 37,
    kCommonWaitForEndOfFrame = 38,
    kCommonCharacterInfo = 39,
    kCommonFontInvokeFontTextureRebuildCallback = 40,
    kCommonAssetBundleCreateRequest = 41,
    kCommonWWW = 42,
    kCommonMesh = 43,
    kCommonCoroutine = 44,
    kCommonCollision = 45,
    kCommonContactPoint = 46,
    kCommonControllerColliderHit = 47,
    kCommonCollision2D = 48,
    kCommonContactPoint2D = 49,
    kCommonEvent = 50,
    kCommonEngineObject = 51,
    kCommonHideInInspector = 52,
    kCommonFormerlySerializedAsAttribute = 53,
    kCommonSerializePrivateVariables = 54,
    kCommonISerializationCallbackReceiver = 55,
    kCommonOnBeforeSerialize = 56,
    kCommonOnAfterDeserialize = 57,
    kCommonRPC = 58,
    kCommonHostData = 59,
    kCommonBitStream = 60,
    kCommonNetworkPlayer = 61,
    kCommonNetworkViewID = 62,
    kCommonNetworkMessageInfo = 63,
    kCommonGUIStyle = 64,
    kCommonTextGenerator = 65,
    kCommonAnimationCurve = 66,
    kCommonKeyframe = 67,
    kCommonBoneWeight = 68,
    kCommonSetupCoroutineInvokeMember = 69,
    kCommonSetupCoroutineInvokeStatic = 70,
    kCommonCheckIsEditorScript = 71,
    kCommonExtractStackTrace = 72,
    kCommonExtractStringFromExceptionInternal = 73,
    kCommonPostprocessStacktrace = 74,
    kCommonIEnumeratorMoveNext = 75,
    kCommonCallLogCallback = 76,
    kCommonIEnumeratorGetCurrent = 77,
    kCommonIDisposableDispose = 78,
    kCommonGetRequiredComponents = 79,
    kCommonGetParentTypeDisallowingMultipleInclusion = 80,
    kCommonBeginGUI = 81,
    kCommonEndGUI = 82,
    kCommonCallWindowDelegate = 83,
    kCommonTerrain = 84,
    kCommonDetailPrototype = 85,
    kCommonTreePrototype = 86,
    kCommonTreeInstance = 87,
    kCommonSplatPrototype = 88,
    kCommonAnimationEvent = 89,
    kCommonAssetBundleRequest = 90,
    kCommonResourceRequest = 91,
    kCommonAsyncOperation = 92,
    kCommonCacheIndex = 93,
    kCommonCachedFile = 94,
    kCommonEventSecondCopy = 95,
    kCommonImageEffectOpaque = 96,
    kCommonImageEffectTransformsToLDR = 97,
    kCommonMakeMasterEventCurrent = 98,
    kCommonDoSendMouseEvents = 99,
    kCommonSetProjectFolder = 100,
    kCommonUnused101 = 101,
    kCommonUnused102 = 102,
    kCommonGradient = 103,
    kCommonGradientColorKey = 104,
    kCommonGradientAlphaKey = 105,
    kCommonProceduralPropertyDescription = 106,
    kCommonAnimatorStateInfo = 107,
    kCommonAnimatorTransitionInfo = 108,
    kCommonAnimationInfo = 109,
    kCommonFloatArray = 110,
    kCommonSkeletonBone = 111,
    kCommonHumanBone = 112,
    kCommonUIVertex = 113,
    kCommonUICharInfo = 114,
    kCommonUILineInfo = 115,
    kCommonGameCenterPlatform = 116,
    kCommonGcScoreData = 117,
    kCommonGcAchievementData = 118,
    kCommonGcAchievementDescriptionData = 119,
    kCommonGcUserProfileData = 120,
    kCommonWebCamDevice = 121,
    kCommonDisplay = 122,
    kCommonRecreateDisplayList = 123,
    kCommonFireDisplaysUpdated = 124,
    kCommonADBannerView = 125,
    kCommonADInterstitialAd = 126,
    kCommonFireBannerWasClicked = 127,
    kCommonFireBannerWasLoaded = 128,
    kCommonFireInterstitialWasLoaded = 129,
    kCommonScriptingSlotCount = 130,
};

class CommonScriptingClasses
{
public:
    ScriptingClassPtr Class(CommonScriptingSlot slot) const { return static_cast<ScriptingClassPtr>(m_Slots[slot]); }
    ScriptingMethod* Method(CommonScriptingSlot slot) const { return static_cast<ScriptingMethod*>(m_Slots[slot]); }
    const void* Slot(int slot) const { return m_Slots[slot]; }
    void Clear();
    // Fills every slot in the fixed order of the reports for missing entries.
    void Fill(ScriptingManager& manager);

private:
    void* m_Slots[kCommonScriptingSlotCount] = {};
};

// Lookups that report a miss: "Unable to find type [%s]%s.%s" and
// "Unable to find method %s in [%s]%s.%s".
ScriptingTypePtr GetRequiredScriptingType(ScriptingManager& manager, const char* assembly, const char* nameSpace,
                                          const char* name);
ScriptingMethod* GetRequiredScriptingMethod(ScriptingManager& manager, const char* assembly, const char* nameSpace,
                                            const char* className, const char* methodName);

} // namespace Orvex
