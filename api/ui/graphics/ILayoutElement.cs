using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // A component that can be measured; a negative size means no opinion.
    public interface ILayoutElement
    {
        void MeasureHorizontal();
        void MeasureVertical();
        float minWidth { get; }
        float preferredWidth { get; }
        float flexibleWidth { get; }
        float minHeight { get; }
        float preferredHeight { get; }
        float flexibleHeight { get; }
        int priority { get; }
    }
}
