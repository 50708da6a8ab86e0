namespace OrvexEngine
{
    // Carries a slider drag from one event to the next.
    internal sealed class SliderDragState
    {
        internal float dragStartPointer;
        internal float dragStartValue;
        internal bool dragging;
    }
}
