#pragma once

// The avatar asset (class 90): a skeleton with its default pose and an
// optional human description, as one constant. Animators that use it are
// told "OnDidModifyAvatar" when it is loaded again or goes away.

#include "engine/animation/AvatarData.h"
#include "engine/animation/legacy/AssetUsers.h"
#include "engine/core/object/NamedObject.h"

namespace Orvex
{
class Avatar : public NamedObject
{
    ORVEX_OBJECT_CLASS(Avatar, NamedObject, kAvatarClassID)
public:
    Avatar(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~Avatar() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    const AvatarConstant* GetAsset() const { return m_Data.GetAsset(); }
    bool IsHuman() const { return m_Data.IsHuman(); }
    // Builders and tests build the constant in here.
    AvatarData& GetData() { return m_Data; }

    AssetUsers& GetUsers() { return m_Users; }

private:
    AvatarData m_Data;
    AssetUsers m_Users;
};

} // namespace Orvex
