using OrvexEngine;

namespace Game.Tests
{
    // What the menu tests restore after replacing a service, and the gate
    // values as the program started.
    public static class MenuTestServices
    {
        public static readonly bool TouchEnabledAtLoad = TouchQuery.TouchEnabled;
        public static readonly bool DragEnabledAtLoad = TouchQuery.DragEnabled;
        public static readonly System.Func<Vector2[]> EngineTouchSource = TouchQuery.TouchSource;
        public static readonly System.Func<float> EngineScreenHeight = TouchQuery.ScreenHeight;
        public static readonly System.Func<ToolkitCamera> EngineResolutionSource = DragScrollStrip.ResolutionSource;
        public static readonly ItemCarousel.WorldTouchSource EngineWorldTouch = ItemCarousel.WorldTouch;
    }
}
