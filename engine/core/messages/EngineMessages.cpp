#include "engine/core/messages/EngineMessages.h"

#include "engine/core/object/ClassIDs.h"

namespace Orvex
{
namespace
{
constexpr int kToScripts = MessageIdentifier::kSendToScripts;
constexpr int kNotToDisabled = MessageIdentifier::kSendToScripts | MessageIdentifier::kNotToDisabledBehaviours;
} // namespace

const MessageIdentifier kTriggerEnter("OnTriggerEnter", kColliderClassID, kToScripts);
const MessageIdentifier kTriggerExit("OnTriggerExit", kColliderClassID, kToScripts);
const MessageIdentifier kTriggerStay("OnTriggerStay", kColliderClassID, kToScripts);
const MessageIdentifier kCollisionEnter("OnCollisionEnter", kMessageCollision, kToScripts);
const MessageIdentifier kCollisionExit("OnCollisionExit", kMessageCollision, kToScripts);
const MessageIdentifier kCollisionStay("OnCollisionStay", kMessageCollision, kToScripts);
const MessageIdentifier kCollisionEnter2D("OnCollisionEnter2D", kMessageCollision2D, kToScripts);
const MessageIdentifier kCollisionExit2D("OnCollisionExit2D", kMessageCollision2D, kToScripts);
const MessageIdentifier kCollisionStay2D("OnCollisionStay2D", kMessageCollision2D, kToScripts);
const MessageIdentifier kTriggerEnter2D("OnTriggerEnter2D", kCollider2DClassID, kToScripts);
const MessageIdentifier kTriggerExit2D("OnTriggerExit2D", kCollider2DClassID, kToScripts);
const MessageIdentifier kTriggerStay2D("OnTriggerStay2D", kCollider2DClassID, kToScripts);
const MessageIdentifier kJointBreak("OnJointBreak", kMessageIntAsFloat, kToScripts);
const MessageIdentifier kTransformChanged("OnTransformChanged", kMessageInt, MessageIdentifier::kNoOptions);
const MessageIdentifier kBeforeTransformParentChanged("OnBeforeTransformParentChanged", kMessageNoParameter,
                                                      kToScripts);
const MessageIdentifier kTransformParentChanged("OnTransformParentChanged", kMessageNoParameter, kToScripts);
const MessageIdentifier kTransformChildrenChanged("OnTransformChildrenChanged", kMessageNoParameter, kToScripts);
const MessageIdentifier kParticleCollision("OnParticleCollision", kGameObjectClassID, kToScripts);
const MessageIdentifier kDidModifyMeshValidity("OnDidModifyMeshValidity", kMessageNoParameter,
                                               MessageIdentifier::kNoOptions);
const MessageIdentifier kDidModifyMeshDelete("OnDidModifyMeshDelete", kMeshClassID, MessageIdentifier::kNoOptions);
const MessageIdentifier kDidModifyMeshBounds("OnDidModifyMeshBounds", kMessageNoParameter,
                                             MessageIdentifier::kNoOptions);
const MessageIdentifier kDidModifyMesh("OnDidModifyMesh", kMessageNoParameter, MessageIdentifier::kNoOptions);
const MessageIdentifier kLayersChanged("OnLayersChanged", kMessageNoParameter, MessageIdentifier::kNoOptions);
const MessageIdentifier kDestroyedComponent("OnDestroyedComponent", kMessageNoParameter,
                                            MessageIdentifier::kNotRegistered);
const MessageIdentifier kDidAddComponent("OnDidAddComponent", kComponentClassID, MessageIdentifier::kNoOptions);
const MessageIdentifier kBecameVisible("OnBecameVisible", kMessageNoParameter, kToScripts);
const MessageIdentifier kBecameInvisible("OnBecameInvisible", kMessageNoParameter, kToScripts);
const MessageIdentifier kWillRenderObject("OnWillRenderObject", kMessageNoParameter, kNotToDisabled);
const MessageIdentifier kPreCull("OnPreCull", kMessageNoParameter, kNotToDisabled);
const MessageIdentifier kPostRender("OnPostRender", kMessageNoParameter, kNotToDisabled);
const MessageIdentifier kPreRender("OnPreRender", kMessageNoParameter, kNotToDisabled);
const MessageIdentifier kControllerColliderHit("OnControllerColliderHit", kMessageScriptObject, kToScripts);
const MessageIdentifier kAnimatorMove("OnAnimatorMove", kMessageNoParameter, kNotToDisabled);
const MessageIdentifier kAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", kMessageAnimatorMove,
                                             MessageIdentifier::kNoOptions);
const MessageIdentifier kAnimatorIK("OnAnimatorIK", kMessageInt, kNotToDisabled);
const MessageIdentifier kForceRecreateCollider("ForceRecreateCollider", kMessageNoParameter,
                                               MessageIdentifier::kNoOptions);
const MessageIdentifier kRecreateRigidBodyDependencies2D("RecreateRigidBodyDependencies2D", kRigidbody2DClassID,
                                                         MessageIdentifier::kNoOptions);
const MessageIdentifier kServerInitialized("OnServerInitialized", kMessageInt, kToScripts, "NetworkPlayer");
const MessageIdentifier kPlayerConnected("OnPlayerConnected", kMessageInt, kToScripts, "NetworkPlayer");
const MessageIdentifier kConnectedToServer("OnConnectedToServer", kMessageNoParameter, kToScripts);
const MessageIdentifier kPlayerDisconnected("OnPlayerDisconnected", kMessageInt, kToScripts, "NetworkPlayer");
const MessageIdentifier kDisconnectedFromServer("OnDisconnectedFromServer", kMessageInt, kToScripts,
                                                "NetworkDisconnection");
const MessageIdentifier kFailedToConnect("OnFailedToConnect", kMessageInt, kToScripts, "NetworkConnectionError");
const MessageIdentifier kFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", kMessageInt, kToScripts,
                                                       "NetworkConnectionError");
const MessageIdentifier kDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", kMessageInt, kToScripts,
                                                      "NetworkDisconnection");
const MessageIdentifier kMasterServerEvent("OnMasterServerEvent", kMessageInt, kToScripts, "MasterServerEvent");
const MessageIdentifier kLevelWasLoaded("OnLevelWasLoaded", kMessageInt, kToScripts);
const MessageIdentifier kApplicationPause("OnApplicationPause", kMessageBool, kToScripts);
const MessageIdentifier kApplicationFocus("OnApplicationFocus", kMessageBool, kToScripts);
const MessageIdentifier kApplicationQuit("OnApplicationQuit", kMessageNoParameter, kToScripts);
const MessageIdentifier kTerrainChanged("OnTerrainChanged", kMessageInt, kToScripts, "TerrainChangedFlags");
const MessageIdentifier kSetLightmapIndex("SetLightmapIndex", kMessageInt, kToScripts);
const MessageIdentifier kShiftLightmapIndex("ShiftLightmapIndex", kMessageInt, kToScripts);
const MessageIdentifier kDidModifyAnimatorController("OnDidModifyAnimatorController", kMessageNoParameter,
                                                     MessageIdentifier::kNoOptions);
const MessageIdentifier kDidModifyMotion("OnDidModifyMotion", kMessageNoParameter, MessageIdentifier::kNoOptions);
const MessageIdentifier kDidVelocityChange("OnDidVelocityChange", kMessageVelocityChange,
                                           MessageIdentifier::kNotToDisabledBehaviours);
const MessageIdentifier kDidModifyAvatar("OnDidModifyAvatar", kMessageNoParameter, MessageIdentifier::kNoOptions);
const MessageIdentifier kRectTransformRemoved("OnRectTransformRemoved", kMessageNoParameter, kToScripts);
const MessageIdentifier kRectTransformDimensionsChange("OnRectTransformDimensionsChange", kMessageNoParameter,
                                                       kToScripts);
const MessageIdentifier kCanvasGroupChanged("OnCanvasGroupChanged", kMessageNoParameter, kToScripts);

} // namespace Orvex
