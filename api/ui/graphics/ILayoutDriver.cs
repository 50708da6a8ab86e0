using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    public interface ILayoutDriver
    {
        void ApplyHorizontal();
        void ApplyVertical();
    }
}
