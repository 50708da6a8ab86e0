using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class MeterTests
    {
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            TagProbe.TagDefine(20000, RacerTags.OpponentTag);
        }

        [TearDown]
        public void Clean()
        {
            objects.DestroyAll(true);
            EventBus.Clear();
        }

        SlicedSprite Bar()
        {
            SlicedSprite bar = objects.Make("bar").AddComponent<SlicedSprite>();
            bar.SetDimensions(7f, 1f);
            return bar;
        }

        TaggedEventMeter Meter(string tag)
        {
            GameObject o = objects.Make("meter");
            o.tag = tag;
            TaggedEventMeter meter = o.AddComponent<TaggedEventMeter>();
            meter.bar = Bar();
            meter.minHeight = 10f;
            meter.maxHeight = 30f;
            meter.indicator = objects.Make("indicator");
            meter.Start();
            return meter;
        }

        GameObject Racer(string tag)
        {
            GameObject racer = objects.Make("racer");
            racer.tag = tag;
            return racer;
        }

        [TestCase(0f, 10f)]
        [TestCase(0.5f, 20f)]
        [TestCase(1f, 30f)]
        [TestCase(1.5f, 40f)]
        public void AFillSetsTheHeightUnclampedAndKeepsTheWidth(float fraction, float height)
        {
            TaggedEventMeter meter = Meter(RacerTags.PlayerTag);
            meter.bar.gameObject.SetActive(false);
            EventBus.Broadcast(TaggedEventMeter.MeterLevelEvent, Racer(RacerTags.PlayerTag), fraction);
            Assert.AreEqual(height, meter.bar.height, 1e-4f);
            Assert.AreEqual(7f, meter.bar.width);
            Assert.IsTrue(meter.bar.gameObject.activeSelf);
        }

        [Test]
        public void EventsForAnotherTagChangeNothingButRaceStartHidesTheIndicator()
        {
            TaggedEventMeter meter = Meter(RacerTags.PlayerTag);
            GameObject other = Racer(RacerTags.OpponentTag);
            EventBus.Broadcast(TaggedEventMeter.MeterLevelEvent, other, 0.5f);
            EventBus.Broadcast(TaggedEventMeter.IndicatorOffEvent, other);
            Assert.AreEqual(1f, meter.bar.height);
            Assert.IsTrue(meter.indicator.activeSelf);

            GameObject own = Racer(RacerTags.PlayerTag);
            EventBus.Broadcast(TaggedEventMeter.MeterCancelledEvent, own);
            Assert.IsFalse(meter.indicator.activeSelf);
            EventBus.Broadcast(TaggedEventMeter.IndicatorOnEvent, own);
            Assert.IsTrue(meter.indicator.activeSelf);
            EventBus.Broadcast(RaceSession.RaceStarted, other);
            Assert.IsFalse(meter.indicator.activeSelf);
        }

        [Test]
        public void TheRangeIsComputedOnce()
        {
            TaggedEventMeter meter = Meter(RacerTags.PlayerTag);
            meter.SetFill(1f);
            meter.maxHeight = 100f;
            meter.SetFill(1f);
            Assert.AreEqual(30f, meter.bar.height, 1e-4f);

            LevelMeter level = objects.Make("level").AddComponent<LevelMeter>();
            level.bar = Bar();
            level.minHeight = 0f;
            level.maxHeight = 4f;
            Assert.AreEqual(4f, level.GetHeightRange());
            level.maxHeight = 8f;
            level.SetLevel(1f);
            Assert.AreEqual(4f, level.bar.height, 1e-4f);
        }

        [Test]
        public void ADestroyedMeterNoLongerListens()
        {
            TaggedEventMeter meter = Meter(RacerTags.PlayerTag);
            SlicedSprite bar = meter.bar;
            Object.DestroyImmediate(meter);
            EventBus.Broadcast(TaggedEventMeter.MeterLevelEvent, Racer(RacerTags.PlayerTag), 0.5f);
            Assert.AreEqual(1f, bar.height);
        }

        [Test]
        public void LevelZeroHidesTheMeterAndAPositiveLevelShowsIt()
        {
            LevelMeter level = objects.Make("level").AddComponent<LevelMeter>();
            level.bar = Bar();
            level.maxHeight = 2f;
            level.SetLevel(0f);
            Assert.IsFalse(level.gameObject.activeSelf);
            Assert.AreEqual(0f, level.bar.height);
            level.SetLevel(0.25f);
            Assert.IsTrue(level.gameObject.activeSelf);
            Assert.AreEqual(0.5f, level.bar.height, 1e-4f);
            level.SetLevel(-1f);
            Assert.IsFalse(level.gameObject.activeSelf);
        }
    }
}
