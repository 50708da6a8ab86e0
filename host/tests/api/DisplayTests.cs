using System;
using System.Reflection;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // The display list as the host builds it, and each display's sizes and
    // requests through the host's display manager.
    [TestFixture]
    public class DisplayTests
    {
        static void Recreate(IntPtr[] handles)
        {
            typeof(Display).GetMethod("RecreateDisplayList", BindingFlags.NonPublic | BindingFlags.Static)
                .Invoke(null, new object[] { handles });
        }

        static IntPtr Handle(Display display)
        {
            return (IntPtr)typeof(Display).GetField("nativeDisplay", BindingFlags.NonPublic | BindingFlags.Instance)
                .GetValue(display);
        }

        static object BufferField(RenderBuffer buffer, string name)
        {
            return typeof(RenderBuffer).GetField(name, BindingFlags.NonPublic | BindingFlags.Instance).GetValue(buffer);
        }

        [TearDown]
        public void End()
        {
            HostProbe.DisplaysStop();
            Recreate(new IntPtr[] { IntPtr.Zero });
            HostProbe.LoopRunFrames(1);
        }

        [Test]
        public void ThePlaceholderIsTheMainScreenBeforeTheHostListsScreens()
        {
            Recreate(new IntPtr[] { IntPtr.Zero });
            Assert.AreSame(Display.displays[0], Display.main);
            Assert.AreEqual(IntPtr.Zero, Handle(Display.main));
            // The screen manager's size, 640 x 480 in this host.
            Assert.AreEqual(640, Display.main.renderingWidth);
            Assert.AreEqual(480, Display.main.renderingHeight);
            Assert.AreEqual(Display.main.renderingWidth, Display.main.systemWidth);
            Assert.AreEqual(Display.main.renderingHeight, Display.main.systemHeight);
            Display.main.Activate();
        }

        [Test]
        public void AnEmptyListReplacesTheDisplaysThenFailsKeepingMain()
        {
            Display main = Display.main;
            var e = Assert.Throws<TargetInvocationException>(() => Recreate(new IntPtr[0]));
            Assert.IsInstanceOf<IndexOutOfRangeException>(e.InnerException);
            Assert.AreEqual(0, Display.displays.Length);
            Assert.AreSame(main, Display.main);
        }

        [Test]
        public void TheHostListsItsScreensMainFirstAndFollowsThemComingAndGoing()
        {
            int updates = 0;
            Display.DisplaysUpdatedDelegate counter = () => ++updates;
            Display.onDisplaysUpdated += counter;
            try
            {
                HostProbe.DisplaysStart(2);
                Assert.AreEqual(2, Display.displays.Length);
                Assert.AreSame(Display.displays[0], Display.main);
                Assert.AreEqual(new IntPtr(1), Handle(Display.main));
                Assert.AreEqual(new IntPtr(2), Handle(Display.displays[1]));
                Assert.AreEqual(640, Display.main.systemWidth);
                Assert.AreEqual(480, Display.main.systemHeight);
                Assert.AreEqual(640, Display.main.renderingWidth);
                Assert.AreEqual(0, updates, "listeners hear of it between frames");
                HostProbe.LoopRunFrames(1);
                Assert.AreEqual(1, updates);

                Display old = Display.displays[1];
                HostProbe.DisplayConnect(3, 100, 50);
                Assert.AreEqual(3, Display.displays.Length);
                Assert.AreEqual(new IntPtr(3), Handle(Display.displays[2]));
                HostProbe.DisplayDisconnect(2);
                Assert.AreEqual(2, Display.displays.Length);
                Assert.AreEqual(new IntPtr(3), Handle(Display.displays[1]));
                HostProbe.LoopRunFrames(1);
                Assert.AreEqual(2, updates, "one call for the changes of one frame");

                // A display from an old list whose screen has gone answers nothing.
                Assert.AreEqual(0, old.systemWidth);
                Assert.AreEqual(IntPtr.Zero, BufferField(old.colorBuffer, "m_BufferPtr"));
                old.SetRenderingResolution(10, 10);
            }
            finally
            {
                Display.onDisplaysUpdated -= counter;
            }
        }

        [Test]
        public void BuffersCarryNoRenderTexture()
        {
            HostProbe.DisplaysStart(1);
            Assert.AreEqual(0, BufferField(Display.main.colorBuffer, "m_RenderTextureInstanceID"));
            Assert.AreEqual(0, BufferField(Display.main.depthBuffer, "m_RenderTextureInstanceID"));
        }
    }
}
