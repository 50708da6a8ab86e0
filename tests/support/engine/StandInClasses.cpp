#include "tests/support/engine/StandInClasses.h"

namespace Orvex
{
namespace standin
{
ORVEX_IMPLEMENT_STAND_IN(Texture)

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    // The base part goes first, so its fields come before m_Source in the transferred data.
    Super::Transfer(transfer);
    transfer.Transfer(m_Source, "m_Source");
}
ORVEX_IMPLEMENT_CLASS(Texture2D)

ORVEX_IMPLEMENT_STAND_IN(Mesh)

template <class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Other, "m_Other");
}
ORVEX_IMPLEMENT_CLASS(Material)

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The vector goes through as one field, with no special case for an empty one.
    transfer.Transfer(m_Container, "m_Container");
}
ORVEX_IMPLEMENT_CLASS(AssetBundle)

ORVEX_IMPLEMENT_STAND_IN(Shader)
ORVEX_IMPLEMENT_STAND_IN(Font)

template <class TransferFunction>
void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
}
ORVEX_IMPLEMENT_CLASS(MonoBehaviour)

ORVEX_IMPLEMENT_STAND_IN(PlayerSettings)
ORVEX_IMPLEMENT_STAND_IN(InputManager)
ORVEX_IMPLEMENT_STAND_IN(TimeManager)
ORVEX_IMPLEMENT_STAND_IN(BuildSettings)
ORVEX_IMPLEMENT_STAND_IN(GraphicsSettings)
ORVEX_IMPLEMENT_STAND_IN(QualitySettings)
ORVEX_IMPLEMENT_STAND_IN(RenderSettings)
} // namespace standin

} // namespace Orvex
