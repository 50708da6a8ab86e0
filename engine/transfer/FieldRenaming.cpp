#include "engine/transfer/FieldRenaming.h"

#include "engine/base/RuntimeInitialize.h"

namespace Orvex
{
void FieldRenamingTable::Register(const char* className, const char* oldName, const char* newName)
{
    m_Renamings[Key(className, oldName)].insert(newName);
}

const std::set<std::string>* FieldRenamingTable::Find(const std::string& className, const std::string& oldName) const
{
    auto it = m_Renamings.find(Key(className, oldName));
    return it == m_Renamings.end() ? nullptr : &it->second;
}

void FieldRenamingTable::Clear()
{
    m_Renamings.clear();
}

FieldRenamingTable& GetFieldRenamingTable()
{
    static FieldRenamingTable table;
    return table;
}

void RegisterFieldRenaming(const char* className, const char* oldName, const char* newName)
{
    GetFieldRenamingTable().Register(className, oldName, newName);
}

void RegisterEngineFieldRenamings()
{
    static const char* const kRenamings[][3] = {
        {"Camera", "is ortho graphic", "orthographic"},
        {"RenderSettings", "m_Ambient", "m_AmbientLight"},
        {"SkinnedMeshRenderer", "m_LodMesh", "m_Mesh"},
        {"SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen"},
        {"MeshFilter", "m_LodMesh", "m_Mesh"},
        {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
        {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
        {"GUISkin", "customStyles", "m_CustomStyles"},
        {"MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"},
        {"RectTransform", "m_Position", "m_AnchoredPosition"},
        {"Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics"},
        {"Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible"},
        {"AnimationClip", "m_UseCompression", "m_Compressed"},
        {"AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings"},
        {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
        {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
        {"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
        {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
        {"StateConstant", "m_ID", "m_PathID"},
        {"Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks"},
        {"PhysicMaterial", "bouncyness", "bounciness"},
        {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
    };
    for (const auto& entry : kRenamings)
        RegisterFieldRenaming(entry[0], entry[1], entry[2]);
}

namespace
{
const RegisterRuntimeInitializeAndCleanup sFieldRenamings(&RegisterEngineFieldRenamings,
                                                          [] { GetFieldRenamingTable().Clear(); });
} // namespace

} // namespace Orvex
