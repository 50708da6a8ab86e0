using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Sizes its own rect transform; applied before the other drivers on the object.
    public interface ILayoutSelfDriver : ILayoutDriver
    {
    }
}
