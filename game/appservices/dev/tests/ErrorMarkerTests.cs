using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ErrorMarkerTests
    {
        [Test]
        public void AStartedMarkerLogsOneErrorNamingItsObject()
        {
            var marked = new GameObject("Broken sign");
            LogProbe.LogStart();
            try
            {
                marked.AddComponent<ErrorMarker>();
                Frames.Run(2);
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                Assert.AreEqual("Broken sign" + ErrorMarker.Text, LogProbe.LogEntryMessage(0));
                Assert.AreEqual((int)LogType.Error, LogProbe.LogEntryType(0));
            }
            finally
            {
                LogProbe.LogStop();
                Object.DestroyImmediate(marked);
            }
        }
    }
}
