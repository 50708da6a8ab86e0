using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The drawing of a camera's flares fades them by the global mode flag:
    // per frame while the world is not playing, by the frame time while it
    // plays, whether or not a time manager is there (this host has none).
    [TestFixture]
    public class FlareDrawingTests
    {
        [TestCase(0, 1f)]
        [TestCase(1, 0f)]
        public void TheFadeStepFollowsTheModeFlag(int modeFlag, float brightness)
        {
            Assert.AreEqual(brightness, GraphicsProbe.FlareBrightnessAfterDrawing(modeFlag), 1e-5f);
        }
    }
}
