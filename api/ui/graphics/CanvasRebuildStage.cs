namespace OrvexEngine.UI
{
    public enum CanvasRebuildStage
    {
        LayoutPrepare = 0,
        LayoutRun = 1,
        LayoutFinish = 2,
        RenderPrepare = 3,
        RenderFinish = 4,
    }
}
