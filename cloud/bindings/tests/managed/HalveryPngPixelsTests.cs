using System;
using NUnit.Framework;

namespace HalveryCloud.Tests
{
    // The sharing screen's images read into RGBA pixels, which the device
    // takes as they are; what this reader does not know is left to the
    // engine's decoder.
    [TestFixture]
    public class HalveryPngPixelsTests
    {
        // 2 x 5 RGBA, its rows filtered none, sub, up, average and Paeth in
        // turn; the pixel (x, y) is (10y + 1, 20 + x, 200 - xy, 255 - 40y).
        const string FiveFilters =
            "iVBORw0KGgoAAAANSUhEUgAAAAIAAAAFCAYAAABvsz2cAAAAMklEQVR4nGNgFDnxn1EUiLlFTlxnYPzPwMTFwHCDi+H/DWZRrhQDVsZ/b1hA" +
            "IgwM/xkASIkNybxdp/kAAAAASUVORK5CYII=";
        // 1 x 1 RGB (7, 8, 9).
        const string OneRgb = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNg5+AEAAAyABmP5B0GAAAAAElFTkSuQmCC";
        // 1 x 1 RGBA (128, 0, 255, 128) in the standard colour space.
        const string StandardSpace =
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAAAXNSR0IArs4c6QAAAA1JREFUeJxjaGD43wAABIMCALOSN8gAAAAASUVORK5CYII=";
        const string Interlaced =
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAFoEvQfAAAADUlEQVR4nGNgZGJmAQAAGQAL51pGpAAAAABJRU5ErkJggg==";
        const string SixteenBits =
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABEAYAAABPhRjKAAAAC0lEQVR4nGNggAIAAAkAAftSuKkAAAAASUVORK5CYII=";

        [Test]
        public void EveryRowFilterGivesThePixelsTopRowFirst()
        {
            int width, height;
            byte[] rgba;
            Assert.IsTrue(HalveryPngPixels.Decode(Convert.FromBase64String(FiveFilters), out width, out height, out rgba));
            Assert.AreEqual(2, width);
            Assert.AreEqual(5, height);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 2; ++x)
                {
                    int at = (y * 2 + x) * 4;
                    CollectionAssert.AreEqual(new[] { 10 * y + 1, 20 + x, 200 - x * y, 255 - 40 * y },
                                              new int[] { rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3] },
                                              "pixel " + x + "," + y);
                }
        }

        [Test]
        public void RgbPixelsAreOpaque()
        {
            int width, height;
            byte[] rgba;
            Assert.IsTrue(HalveryPngPixels.Decode(Convert.FromBase64String(OneRgb), out width, out height, out rgba));
            CollectionAssert.AreEqual(new byte[] { 7, 8, 9, 255 }, rgba);
        }

        // The engine's decoder corrects the colours of a file in the standard
        // colour space for its display, never the alpha.
        [Test]
        public void TheStandardColourSpaceIsCorrectedAsTheEnginesDecoderDoes()
        {
            int width, height;
            byte[] rgba;
            Assert.IsTrue(HalveryPngPixels.Decode(Convert.FromBase64String(StandardSpace), out width, out height, out rgba));
            CollectionAssert.AreEqual(new byte[] { 119, 0, 255, 128 }, rgba);
        }

        // Interlaced, 16 bits a channel, cut short, not a PNG at all.
        [TestCase(Interlaced, 0)]
        [TestCase(SixteenBits, 0)]
        [TestCase(FiveFilters, 60)]
        [TestCase(FiveFilters, -1)]
        public void WhatItDoesNotReadIsLeftToTheEngine(string png, int cut)
        {
            byte[] bytes = Convert.FromBase64String(png);
            if (cut > 0)
                Array.Resize(ref bytes, cut);
            if (cut < 0)
                bytes[1] = (byte)'J';
            int width, height;
            byte[] rgba;
            Assert.IsFalse(HalveryPngPixels.Decode(bytes, out width, out height, out rgba));
            Assert.IsNull(rgba);
        }
    }
}
