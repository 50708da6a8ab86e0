using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class LaneDecorationTests : ComponentTest
    {
        GameObject Child(GameObject parent, string name, float x)
        {
            GameObject o = Make(name, parent);
            o.transform.localPosition = new Vector3(x, 1f, 2f);
            return o;
        }

        [Test]
        public void TheLaneRule()
        {
            var cases = new[] { new[] { -2.5f, 1f }, new[] { -2.49f, 2f }, new[] { 0f, 2f }, new[] { 2.49f, 2f }, new[] { 2.5f, 3f }, new[] { 7f, 3f } };
            foreach (float[] c in cases)
                Assert.AreEqual((int)c[1], LaneRule.LaneOf(c[0]), "x " + c[0]);
        }

        [Test]
        public void ASwapMovesSidesAndLeavesTheMiddle()
        {
            GameObject piece = Make("piece");
            GameObject groupA = Make(LaneSwapRandomizer.GroupAName, piece);
            GameObject groupB = Make(LaneSwapRandomizer.GroupBName, piece);
            GameObject right = Child(groupA, "lamp", 5f), left = Child(groupA, "lamp", -5f), middle = Child(groupA, "lamp", 2.4f);
            GameObject narrow = Child(groupB, "Fence_Narrow", -5f), wide = Child(groupB, "Fence", -5f), centre = Child(groupB, "Rail", 0f);

            LaneSwapRandomizer.Apply(4, groupA.transform, groupB.transform);
            Assert.AreEqual(5f, right.transform.localPosition.x, "r below 5 keeps the layout");
            Assert.AreEqual("Fence", wide.name);

            LaneSwapRandomizer.Apply(5, groupA.transform, groupB.transform);
            AreNear(new Vector3(-5f, 1f, 2f), right.transform.localPosition, "group A right");
            AreNear(new Vector3(5f, 1f, 2f), left.transform.localPosition, "group A left");
            AreNear(new Vector3(2.4f, 1f, 2f), middle.transform.localPosition, "group A middle");
            AreNear(new Vector3(0f, 1f, 2f), narrow.transform.localPosition, "group B with the fragment shifts 5");
            AreNear(new Vector3(5f, 1f, 2f), wide.transform.localPosition, "group B without it shifts 10");
            Assert.AreEqual("Fence_Narrow" + LaneSwapRandomizer.SwappedSuffix, narrow.name);
            Assert.AreEqual("Rail" + LaneSwapRandomizer.SwappedSuffix, centre.name, "middle pieces are named too");
        }

        // great-grandparent (x) / grandparent / parent / the visual with its variants
        LaneSideVisual Visual(float x, string greatName = "slot")
        {
            GameObject great = Make(greatName);
            great.transform.localPosition = new Vector3(x, 0f, 0f);
            GameObject parent = Make("parent", Make("grand", great));
            GameObject visual = Make("visual", parent);
            Make(LaneSideVisual.MiddleVariant, visual);
            Make(LaneSideVisual.SideVariant, visual);
            return visual.AddComponent<LaneSideVisual>();
        }

        static bool Active(LaneSideVisual visual, string variant)
        {
            return visual.transform.Find(variant).gameObject.activeSelf;
        }

        [Test]
        public void SideVisualsByLane()
        {
            LaneSideVisual middle = Visual(0f);
            middle.Start();
            Assert.IsTrue(Active(middle, LaneSideVisual.MiddleVariant));
            Assert.IsFalse(Active(middle, LaneSideVisual.SideVariant));
            AreNear(Vector3.one, middle.transform.localScale, "middle unmirrored");

            LaneSideVisual right = Visual(5f);
            right.Start();
            Assert.IsFalse(Active(right, LaneSideVisual.MiddleVariant));
            Assert.IsTrue(Active(right, LaneSideVisual.SideVariant));
            AreNear(Vector3.one, right.transform.localScale, "right unmirrored");

            LaneSideVisual left = Visual(-5f);
            left.Start();
            Assert.IsTrue(Active(left, LaneSideVisual.SideVariant));
            AreNear(new Vector3(-1f, 1f, 1f), left.transform.localScale, "left mirrored");
        }

        [Test]
        public void InsideAHolderTheGrandparentGivesTheLane()
        {
            LaneSideVisual visual = Visual(0f, "Prop" + LaneSideVisual.HolderFragment);
            visual.transform.parent.parent.localPosition = new Vector3(-3f, 0f, 0f);
            visual.Start();
            Assert.IsFalse(Active(visual, LaneSideVisual.MiddleVariant), "the grandparent stands on the left lane");
        }

        [Test]
        public void TheLaneEffectIsTheContainersChildOfTheLane()
        {
            GameObject container = Make("LaneEffects");
            GameObject[] effects = { Make("fx1", container), Make("fx2", container), Make("fx3", container) };
            GameObject great = Make("slot");
            great.transform.localPosition = new Vector3(1f, 0f, 0f);
            GameObject holder = Make("trigger", Make("parent", Make("grand", great)));
            var trigger = holder.AddComponent<LaneEffectTrigger>();
            trigger.nameFragment = "Racer";
            trigger.containerName = "LaneEffects";
            trigger.useLaneEffect = true;
            trigger.Start();
            effects[1].SetActive(false);

            trigger.OnTriggerEnter(Make("Rock").AddComponent<SphereCollider>());
            Assert.IsNull(trigger.currentEffect, "a name without the fragment");

            trigger.OnTriggerEnter(Make("PlayerRacer").AddComponent<SphereCollider>());
            Assert.AreSame(effects[1], trigger.currentEffect, "lane 2, the second child");
            Assert.IsTrue(effects[1].activeSelf, "restarted");
            Assert.AreEqual("LaneEffects", trigger.lastContainerName);

            trigger.useLaneEffect = false;
            trigger.fixedEffect = effects[2];
            trigger.OnTriggerEnter(Make("PlayerRacer").AddComponent<SphereCollider>());
            Assert.AreSame(effects[2], trigger.currentEffect);
        }
    }
}
