using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class MenuWidgetTests
    {
        GameObject root;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            root = new GameObject("widgets");
        }

        [TearDown]
        public void End()
        {
            Object.Destroy(root);
            Frames.Run(1);
            EventBus.Clear();
        }

        [Test]
        public void AnEventToggledObjectFollowsTheTwoEvents()
        {
            EventToggledObject toggled = root.AddComponent<EventToggledObject>();
            var target = new GameObject("target");
            target.transform.parent = root.transform;
            toggled.target = target;
            root.AddComponent<EventToggledObject>();
            Frames.Run(1);
            EventBus.Broadcast(EventToggledObject.HideToggledObjects);
            Assert.IsFalse(target.activeSelf);
            EventBus.Broadcast(EventToggledObject.ShowToggledObjects);
            Assert.IsTrue(target.activeSelf);
        }
    }
}
