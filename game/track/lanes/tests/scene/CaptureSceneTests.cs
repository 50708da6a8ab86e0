using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class CaptureSceneTests
    {
        readonly TestObjects objects = new TestObjects();

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
        }

        [Test]
        public void ACaptureTruncatesTheRectangleToWholePixels()
        {
            var flow = objects.Make("flow").AddComponent<GameFlowBehaviour>();
            Texture2D captured = null;
            flow.CaptureScreen(new Rect(0f, 0f, 100.7f, 50.2f), t => captured = t);
            for (int i = 0; i < 5 && captured == null; ++i)
                SceneProbe.LoopRunFrames(1, 0.02f);
            Assert.IsNotNull(captured);
            Assert.AreEqual(100, captured.width);
            Assert.AreEqual(50, captured.height);
            Object.DestroyImmediate(captured);
        }

        [Test]
        public void TheWholeScreenCaptureTakesTheScreenSize()
        {
            var flow = objects.Make("flow").AddComponent<GameFlowBehaviour>();
            Texture2D captured = null;
            flow.CaptureScreen(t => captured = t);
            for (int i = 0; i < 5 && captured == null; ++i)
                SceneProbe.LoopRunFrames(1, 0.02f);
            Assert.IsNotNull(captured);
            Assert.AreEqual(Screen.width, captured.width);
            Assert.AreEqual(Screen.height, captured.height);
            Object.DestroyImmediate(captured);
        }
    }
}
