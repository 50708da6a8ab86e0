using System;
using System.Diagnostics;
using NUnit.Framework;
using OrvexEngine.UI;

namespace OrvexEngine.Tests
{
    // The per-frame cost of rebuilding and laying out a canvas of 500
    // graphics, printed for the record (no time limit is checked). Run on
    // request, as making 500 script components in this host now and then
    // aborts the runtime: from the build's engine/ui folder,
    //   engine_ui_api_test_host UILibraryTests.dll
    //     -run=OrvexEngine.Tests.RebuildTimingTests.RebuildAndLayoutOf500Graphics
    [TestFixture]
    public class RebuildTimingTests
    {
        [Test, Explicit]
        public void RebuildAndLayoutOf500Graphics()
        {
            UIProbe.SetScreenSize(1024, 768);
            GameObject root = UIProbe.NewUIObject("canvas", null);
            root.AddComponent<Canvas>().renderMode = RenderMode.Overlay;
            GameObject panel = UIProbe.NewUIObject("grid", root.transform);
            ((RectTransform)panel.transform).sizeDelta = new Vector2(1000, 1000);
            var grid = panel.AddComponent<GridLayout>();
            grid.cellSize = new Vector2(20, 20);
            // Copies of one cell, made by the engine's own instantiation.
            GameObject cell = UIProbe.NewUIObject("cell", null);
            cell.AddComponent<CanvasRenderer>();
            cell.AddComponent<QuadGraphic>();
            var graphics = new QuadGraphic[500];
            for (int i = 0; i < graphics.Length; ++i)
            {
                var copy = (GameObject)Object.Instantiate(cell);
                copy.transform.SetParent(panel.transform, false);
                graphics[i] = copy.GetComponent<QuadGraphic>();
            }
            Object.DestroyImmediate(cell);
            LayoutProbe.RunRebuilds();

            const int frames = 20;
            var watch = Stopwatch.StartNew();
            for (int f = 0; f < frames; ++f)
            {
                // Every graphic changes and the grid lays out again.
                foreach (QuadGraphic g in graphics)
                    g.color = new Color(f / (float)frames, 0, 0, 1);
                grid.spacing = new Vector2(f % 2, 0);
                Canvas.SendWillRenderCanvases();
            }
            watch.Stop();
            Console.WriteLine("UI rebuild and layout of 500 graphics: {0:F3} ms per frame",
                              watch.Elapsed.TotalMilliseconds / frames);
            Assert.AreEqual(frames + 1, graphics[0].fills);
            Object.DestroyImmediate(root);
        }
    }
}
