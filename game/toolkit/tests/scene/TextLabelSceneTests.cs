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

        // Rows of a list share one material: one row's colour must not tint the others.
        [TestCase(true, TestName = "ALabelsColourIsItsTextMeshsNotTheMaterialItShares")]
        [TestCase(false, TestName = "ALabelWithoutATextMeshColoursItsOwnCopyOfTheMaterialItShares")]
        public void ColouringOneLabelLeavesTheOthersSharingItsMaterialAsTheyWere(bool withTextMesh)
        {
            var shared = new Material(Shader.Find("Diffuse"));
            shared.color = Color.white;
            TextLabel green = SharedLabel("green row", shared, withTextMesh);
            TextLabel plain = SharedLabel("plain row", shared, withTextMesh);
            Renderer greenShown = green.GetComponent<Renderer>();
            Renderer plainShown = plain.GetComponent<Renderer>();

            green.Color = Color.green;

            Assert.AreEqual(Color.green, green.Color);
            Assert.AreEqual(Color.white, plain.Color);
            Assert.AreEqual(Color.white, shared.color, "the shared material keeps its colour");
            Assert.AreSame(shared, plainShown.sharedMaterial);
            if (withTextMesh)
            {
                Assert.AreSame(shared, greenShown.sharedMaterial, "the text mesh's vertices carry the colour");
            }
            else
            {
                Assert.AreNotSame(shared, greenShown.sharedMaterial);
                Assert.AreEqual(Color.green, greenShown.sharedMaterial.color);
            }
        }

        TextLabel SharedLabel(string name, Material shared, bool withTextMesh)
        {
            GameObject holder = made.Make(name);
            Renderer shown = holder.AddComponent<MeshRenderer>();
            shown.sharedMaterial = shared;
            if (withTextMesh)
                holder.AddComponent<TextMesh>();
            var label = holder.AddComponent<TextLabel>();
            label.Text = name;
            return label;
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
