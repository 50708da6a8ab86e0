using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class MessageLogTests
    {
        GameObject root;
        GameObject container;
        MessageLog log;
        ScriptedInput input;
        IPlayerInputSource previous;

        [SetUp]
        public void Begin()
        {
            previous = PlayerInput.Source;
            input = new ScriptedInput();
            PlayerInput.Source = input;
            root = new GameObject("log");
            container = new GameObject(MessageLog.ContainerName);
            container.transform.parent = root.transform;
            var prefab = new GameObject("line");
            prefab.transform.parent = root.transform;
            prefab.AddComponent<TextLabel>();
            var anchor = new GameObject("anchor");
            anchor.transform.parent = root.transform;
            anchor.transform.localPosition = new Vector3(1f, 2f, 0f);
            log = root.AddComponent<MessageLog>();
            log.linePrefab = prefab;
            log.lineContainer = container;
            log.firstLineAnchor = anchor;
            log.scrollArea = root.AddComponent<ScrollArea>();
            log.scrollBar = root.AddComponent<Scrollbar>();
            log.ClearLines();
        }

        [TearDown]
        public void End()
        {
            PlayerInput.Source = previous;
            Object.Destroy(root);
            Frames.Run(1);
        }

        void Press(KeyCode key)
        {
            input.down.Add(key);
            Frames.Run(1);
            input.down.Clear();
        }

        [Test]
        public void NThreeTimesAddsNumberedLinesAndGrowsTheContentOnce()
        {
            Press(KeyCode.N);
            Press(KeyCode.N);
            Assert.AreEqual(0.9f, log.scrollArea.contentLength, 1e-6f);
            Press(KeyCode.N);
            Assert.AreEqual(3, log.lineCount);
            Assert.AreEqual(3, container.transform.childCount);
            Assert.AreEqual(0.9f + 0.45f, log.scrollArea.contentLength, 1e-6f);
            Assert.AreEqual(1f, log.scrollBar.value);
            for (int i = 0; i < 3; ++i)
            {
                Transform line = container.transform.GetChild(i);
                StringAssert.StartsWith(i + MessageLog.LineNameSeparator, line.name);
                Assert.AreEqual(string.Format(MessageLog.NumberFormat, i), line.GetComponent<TextLabel>().Text);
                Assert.AreEqual(new Vector3(1f, 2f + 0.45f * i, 0f), line.localPosition);
            }
        }

        [Test]
        public void ReturnAddsThePendingTextOnce()
        {
            Press(KeyCode.Return);
            Assert.AreEqual(0, log.lineCount);
            log.pendingText = "hello";
            input.down.Add(KeyCode.Return);
            Frames.Run(3);
            Assert.AreEqual(1, log.lineCount);
            Assert.AreEqual(string.Empty, log.pendingText);
            log.AddLine(new[] { string.Empty, "icon" });
            Assert.AreEqual(1, log.lineCount);
        }

        [Test]
        public void ClearingEmptiesTheListAndNumbersAgainFromZero()
        {
            Press(KeyCode.N);
            log.ClearLines();
            Frames.Run(1);
            Assert.AreEqual(0, container.transform.childCount);
            Press(KeyCode.N);
            StringAssert.StartsWith("0" + MessageLog.LineNameSeparator, container.transform.GetChild(0).name);
        }
    }
}
