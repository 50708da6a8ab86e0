using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    public interface IMaskAware
    {
        void OnParentMaskStateChanged();
    }
}
