#pragma once

#include "engine/core/messages/MessageIdentifier.h"

namespace Orvex
{
// The engine's messages; the name is also the name of the script method that receives it.
extern const MessageIdentifier kTriggerEnter;
extern const MessageIdentifier kTriggerExit;
extern const MessageIdentifier kTriggerStay;
extern const MessageIdentifier kCollisionEnter;
extern const MessageIdentifier kCollisionExit;
extern const MessageIdentifier kCollisionStay;
extern const MessageIdentifier kCollisionEnter2D;
extern const MessageIdentifier kCollisionExit2D;
extern const MessageIdentifier kCollisionStay2D;
extern const MessageIdentifier kTriggerEnter2D;
extern const MessageIdentifier kTriggerExit2D;
extern const MessageIdentifier kTriggerStay2D;
extern const MessageIdentifier kJointBreak;
extern const MessageIdentifier kTransformChanged;
extern const MessageIdentifier kBeforeTransformParentChanged;
extern const MessageIdentifier kTransformParentChanged;
extern const MessageIdentifier kTransformChildrenChanged;
extern const MessageIdentifier kParticleCollision;
extern const MessageIdentifier kDidModifyMeshValidity;
extern const MessageIdentifier kDidModifyMeshDelete;
extern const MessageIdentifier kDidModifyMeshBounds;
extern const MessageIdentifier kDidModifyMesh;
extern const MessageIdentifier kLayersChanged;
extern const MessageIdentifier kDestroyedComponent;
extern const MessageIdentifier kDidAddComponent;
extern const MessageIdentifier kBecameVisible;
extern const MessageIdentifier kBecameInvisible;
extern const MessageIdentifier kWillRenderObject;
extern const MessageIdentifier kPreCull;
extern const MessageIdentifier kPostRender;
extern const MessageIdentifier kPreRender;
extern const MessageIdentifier kControllerColliderHit;
extern const MessageIdentifier kAnimatorMove;
extern const MessageIdentifier kAnimatorMoveBuiltin;
extern const MessageIdentifier kAnimatorIK;
extern const MessageIdentifier kForceRecreateCollider;
extern const MessageIdentifier kRecreateRigidBodyDependencies2D;
extern const MessageIdentifier kServerInitialized;
extern const MessageIdentifier kPlayerConnected;
extern const MessageIdentifier kConnectedToServer;
extern const MessageIdentifier kPlayerDisconnected;
extern const MessageIdentifier kDisconnectedFromServer;
extern const MessageIdentifier kFailedToConnect;
extern const MessageIdentifier kFailedToConnectToMasterServer;
extern const MessageIdentifier kDisconnectedFromMasterServer;
extern const MessageIdentifier kMasterServerEvent;
extern const MessageIdentifier kLevelWasLoaded;
extern const MessageIdentifier kApplicationPause;
extern const MessageIdentifier kApplicationFocus;
extern const MessageIdentifier kApplicationQuit;
extern const MessageIdentifier kTerrainChanged;
extern const MessageIdentifier kSetLightmapIndex;
extern const MessageIdentifier kShiftLightmapIndex;
extern const MessageIdentifier kDidModifyAnimatorController;
extern const MessageIdentifier kDidModifyMotion;
extern const MessageIdentifier kDidVelocityChange;
extern const MessageIdentifier kDidModifyAvatar;
extern const MessageIdentifier kRectTransformRemoved;
extern const MessageIdentifier kRectTransformDimensionsChange;
extern const MessageIdentifier kCanvasGroupChanged;

} // namespace Orvex
