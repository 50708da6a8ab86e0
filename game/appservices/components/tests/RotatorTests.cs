using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RotatorTests : ComponentTest
    {
        AxisRotator Rotator()
        {
            var rotator = Make("rotator").AddComponent<AxisRotator>();
            rotator.rotateY = true;
            return rotator;
        }

        [Test]
        public void ASwingReversesOnTheFirstFrameBeyondTheLimit()
        {
            AxisRotator rotator = Rotator();
            rotator.swingLimit = 30f;
            rotator.startPositive = true;
            rotator.Start();
            // 10 degrees a frame: 30 is not beyond the limit, 40 is.
            float[] swings = { 10f, 20f, 30f, 40f, 30f, 20f, 10f, 0f, -10f, -20f, -30f, -40f, -30f };
            int[] directions = { 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 1 };
            for (int i = 0; i < swings.Length; ++i)
            {
                rotator.Step(0.1f);
                Assert.AreEqual(swings[i], rotator.swing, 1e-3f, "frame " + i);
                Assert.AreEqual(directions[i], rotator.direction, "frame " + i);
            }
            Assert.AreEqual(0f, Quaternion.Angle(Quaternion.Euler(0f, -30f, 0f), rotator.transform.localRotation), 0.1f);
        }

        [Test]
        public void TheDirectionStartsNegativeUnlessAskedAndAxesAddUp()
        {
            AxisRotator rotator = Rotator();
            rotator.rotateX = true;
            rotator.Start();
            Assert.AreEqual(-1, rotator.direction);
            rotator.Step(0.2f);
            Quaternion expected = Quaternion.Euler(-20f, 0f, 0f) * Quaternion.Euler(0f, -20f, 0f);
            Assert.AreEqual(0f, Quaternion.Angle(expected, rotator.transform.localRotation), 0.1f, "x, then y, each local");
        }

        [Test]
        public void ARaceLinkedRotatorWithoutASessionStandsStill()
        {
            AxisRotator rotator = Rotator();
            rotator.raceLinked = true;
            SceneRaceLink.TableValue = () => 40f;
            rotator.Start();
            rotator.Step(0.1f);
            Assert.AreEqual(0f, rotator.currentSpeed, "100 × 0 / 40");
            Assert.AreEqual(0f, Quaternion.Angle(Quaternion.identity, rotator.transform.localRotation), 1e-3f);

            // A session appearing later is not looked for again.
            SceneRaceLink.SessionExists = () => true;
            rotator.Step(0.1f);
            Assert.AreEqual(0f, rotator.currentSpeed);
        }

        [Test]
        public void ARaceLinkedRotatorScalesByTheRaceValueAndHoldsWhilePaused()
        {
            SceneRaceLink.SessionExists = () => true;
            bool paused = false;
            SceneRaceLink.Paused = () => paused;
            SceneRaceLink.TableValue = () => 20f;
            AxisRotator rotator = Rotator();
            rotator.raceLinked = true;
            rotator.Start();
            rotator.Step(0.1f);
            Assert.AreEqual(50f, rotator.currentSpeed);

            paused = true;
            SceneRaceLink.TableValue = () => 80f;
            Quaternion before = rotator.transform.localRotation;
            rotator.Step(0.1f);
            Assert.AreEqual(50f, rotator.currentSpeed, "the paused frame reads nothing");
            Assert.AreEqual(0f, Quaternion.Angle(before, rotator.transform.localRotation), 1e-3f);
        }
    }
}
