using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The service shows one ad at a time: a rewarded video takes the screen
    // from the banner, which asks to be shown again once the video has left.
    [TestFixture]
    public class HalveryAdsBannerTests
    {
        // The placement a banner takes unless its scene names another.
        const string Banner = "banner";
        const string Video = "rewarded_video";

        readonly List<string> asked = new List<string>();
        GameObject holder;
        HalveryAdsBanner banner;

        [SetUp]
        public void MakeBanner()
        {
            HalveryAds.ResetForTests();
            asked.Clear();
            HalveryAdsBanner.ShowPlacement = name => { asked.Add(name); return true; };
            holder = new GameObject("banner");
            banner = holder.AddComponent<HalveryAdsBanner>();
        }

        [TearDown]
        public void DropBanner()
        {
            OrvexEngine.Object.DestroyImmediate(holder);
            HalveryAdsBanner.ShowPlacement = HalveryAds.ForwardPlacementIfEnabled;
            HalveryAds.ResetForTests();
        }

        static void Report(string placement, HalveryAds.AdState state)
        {
            MethodInfo report = typeof(HalveryAds).GetMethod("OnStateChanged", BindingFlags.NonPublic | BindingFlags.Static);
            report.Invoke(null, new object[] { placement, state });
        }

        // Shown or not before the video; how the video leaves.
        [TestCase(true, HalveryAds.AdState.Hidden, 1)]
        [TestCase(true, HalveryAds.AdState.Failed, 1)]
        [TestCase(false, HalveryAds.AdState.Hidden, 0)]
        public void ABannerTheVideoTookTheScreenFromAsksToBeShownOnceTheVideoHasLeft(bool onScreen,
                                                                                     HalveryAds.AdState leaving,
                                                                                     int shows)
        {
            if (onScreen)
            {
                banner.Show(Banner);
            }
            // The service hides the banner as it puts the video on the screen.
            banner.Hide(Banner);
            Report(Banner, HalveryAds.AdState.Hidden);
            Report(Video, HalveryAds.AdState.Shown);
            // A new banner ad while the video plays is refused by the service.
            Report(Banner, HalveryAds.AdState.Ready);
            asked.Clear();
            Report(Video, leaving);
            Assert.AreEqual(shows, asked.Count, "asks once the video has left");
            if (shows > 0)
                Assert.AreEqual(Banner, asked[0]);
            banner.Show(Banner);
            Report(Video, HalveryAds.AdState.Ready);
            Report(Video, HalveryAds.AdState.Hidden);
            Assert.AreEqual(shows, asked.Count, "not again once it is back");
        }
    }
}
