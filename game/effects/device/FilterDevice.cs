// Where the camera effects find the engine: the real one unless a test has
// installed its own (Use returns the previous device so it can be put back).
public static class FilterDevice
{
    static readonly IFilterDevice s_Engine = new EngineFilterDevice();
    static IFilterDevice s_Current = s_Engine;

    public static IFilterDevice Current
    {
        get { return s_Current; }
    }

    public static IFilterDevice Engine
    {
        get { return s_Engine; }
    }

    public static IFilterDevice Use(IFilterDevice device)
    {
        IFilterDevice previous = s_Current;
        s_Current = device ?? s_Engine;
        return previous;
    }
}
