using System;
using NUnit.Framework;
using OrvexEngine;
using Object = OrvexEngine.Object;

namespace Game.Effects.Tests
{
    // End-to-end checks on the real device: a known image in a render
    // texture, the effect's OnRenderImage run on it, the destination read
    // back and compared pixel by pixel.
    public static class PixelHarness
    {
        // A render texture holding pixels (row by row from the bottom), drawn through the plain copy.
        public static RenderTexture MakeSource(int width, int height, Color[] pixels)
        {
            var image = new Texture2D(width, height, TextureFormat.RGBA32, false);
            image.filterMode = FilterMode.Point;
            image.SetPixels(pixels);
            image.Apply();
            var source = new RenderTexture(width, height, 0);
            Graphics.Blit(image, source);
            Object.DestroyImmediate(image);
            return source;
        }

        // A test card: every pixel a different mix of the three channels.
        public static Color[] TestCard(int width, int height)
        {
            var pixels = new Color[width * height];
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels[x + y * width] = new Color(Step(x, width), Step(y, height), Step((x + y) % width, width), 1f);
            return pixels;
        }

        // Colours that sit on byte values, so a copy keeps them exactly.
        static float Step(int index, int count)
        {
            return Mathf.Round(255f * index / Math.Max(1, count - 1)) / 255f;
        }

        public static Color[] ReadBack(RenderTexture texture)
        {
            RenderTexture.active = texture;
            var copy = new Texture2D(texture.width, texture.height, TextureFormat.ARGB32, false);
            copy.ReadPixels(new Rect(0, 0, texture.width, texture.height), 0, 0);
            Color[] pixels = copy.GetPixels();
            RenderTexture.active = null;
            Object.DestroyImmediate(copy);
            return pixels;
        }

        // Every channel of every pixel within tolerance (in 0..1 units).
        public static void AssertPixels(Color[] expected, Color[] actual, float tolerance)
        {
            Assert.AreEqual(expected.Length, actual.Length, "pixel count");
            for (int i = 0; i < expected.Length; ++i)
            {
                Color e = expected[i];
                Color a = actual[i];
                if (Math.Abs(e.r - a.r) > tolerance || Math.Abs(e.g - a.g) > tolerance ||
                    Math.Abs(e.b - a.b) > tolerance || Math.Abs(e.a - a.a) > tolerance)
                    Assert.Fail("pixel " + i + ": expected " + e + ", got " + a);
            }
        }

        public static Color[] Map(Color[] pixels, Func<Color, Color> change)
        {
            return Array.ConvertAll(pixels, p => change(p));
        }
    }
}
