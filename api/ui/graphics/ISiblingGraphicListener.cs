using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Told when a graphic on the same object is enabled or disabled.
    public interface ISiblingGraphicListener
    {
        void OnSiblingGraphicToggled();
    }
}
