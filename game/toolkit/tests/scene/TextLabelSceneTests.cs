using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // A toolkit label drawn by the engine's text mesh on its object.
    [TestFixture]
    public class TextLabelSceneTests
    {
        readonly TestObjects made = new TestObjects();

        [TearDown]
        public void TearDown()
        {
            made.DestroyAll(true);
        }

        [Test]
        public void ALabelShowsItsTextOnTheTextMeshBesideIt()
        {
            GameObject holder = made.Make("shown label");
            holder.AddComponent<MeshRenderer>();
            TextMesh mesh = holder.AddComponent<TextMesh>();
            var label = holder.AddComponent<TextLabel>();
            int changes = 0;
            label.changed = l => ++changes;
            label.Text = "3/5";
            Assert.AreEqual("3/5", mesh.text);
            label.Color = Color.blue;
            Assert.AreEqual("3/5", mesh.text);
            label.Text = null;
            Assert.AreEqual(string.Empty, mesh.text);
            Assert.AreEqual(3, changes);
        }

        [Test]
        public void ALabelWithoutATextMeshKeepsItsText()
        {
            var label = made.Make("alone").AddComponent<TextLabel>();
            label.Text = "1/5";
            Assert.AreEqual("1/5", label.Text);
        }
    }
}
