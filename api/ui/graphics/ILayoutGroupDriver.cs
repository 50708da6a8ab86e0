using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Places its children.
    public interface ILayoutGroupDriver : ILayoutDriver
    {
    }
}
