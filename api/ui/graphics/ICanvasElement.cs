namespace OrvexEngine.UI
{
    // Work an element does before the canvases render; it ignores the stages it has no work for.
    public interface ICanvasElement
    {
        void RebuildForStage(CanvasRebuildStage stage);
        Transform elementTransform { get; }
        bool IsDead();
    }
}
