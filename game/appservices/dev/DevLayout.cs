#if DEVELOPMENT_BUILD
// Where the panels' OnGUI draws: the engine's GUI unless a test sets another.
public static class DevLayout
{
    public static IDevLayout Current = new EngineDevLayout();
}
#endif
