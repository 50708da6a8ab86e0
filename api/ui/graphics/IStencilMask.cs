using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    public interface IStencilMask
    {
        bool IsMaskEnabled();
    }
}
