using Newtonsoft.Json.Linq;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ItemChoiceRequestTests
    {
        [SetUp]
        [TearDown]
        public void ClearRegistry()
        {
            TrackObject.Clear();
        }

        [Test]
        public void TheRequestOpensTheItemChoiceWithTheRegisteredTrackObject()
        {
            TrackObjectTable.GetInstance().ParseEntries(JArray.Parse(
                "[{'name': 'stall', 'icon': 'stall', 'variant1': 'r1', 'variant2': '', 'variant3': 'r3', 'color': 'F2B233FF'}]"));
            TrackObject stall = TrackObject.Get("stall");
            Assert.IsNotNull(stall);
            CollectionAssert.AreEqual(new[] { "r1", "r3" }, stall.itemIds);

            var request = new ItemChoiceRequest(stall);
            request.Init();
            Assert.AreEqual("Popups/ItemChoice", request.resourcePath);
            Assert.AreEqual("ItemChoice", request.instanceName);
            object[] arguments = request.GetArguments();
            Assert.AreEqual(1, arguments.Length);
            Assert.AreSame(stall, arguments[0]);
        }

        [Test]
        public void AMissingPrefabOpensNothing()
        {
            var request = new ItemChoiceRequest(new TrackObject { id = "stall" });
            Assert.IsNull(request.Instantiate(Vector3.zero));
        }
    }
}
