using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Replaces the material a graphic draws with (stencil masks, effects).
    public interface IRenderMaterialModifier
    {
        Material ModifyRenderMaterial(Material baseMaterial);
    }
}
