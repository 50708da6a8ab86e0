using System.Collections.Generic;
using System.Runtime.CompilerServices;
using OrvexEngine;
using OrvexEngine.UI;

// The canvas the UI rebuild bench runs its frames over.
namespace UIBench
{
    internal static class Native
    {
        // A game object whose transform is a rect transform, made by the bench program.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern GameObject NewUIObject(string name, Transform parent);
    }

    // A quad that counts its vertex fills: every frame must refill each one.
    public class CountingQuad : Graphic
    {
        public int fills;

        protected override void FillVertexList(List<UIVertex> vertices)
        {
            ++fills;
            base.FillVertexList(vertices);
        }
    }

    public static class RebuildScene
    {
        public const int Graphics = 500;

        static CountingQuad[] s_Graphics;
        static GridLayout s_Grid;
        static int s_Frames;

        // An overlay canvas with a grid of 500 quads, copies of one cell made
        // by the engine's own instantiation, rebuilt once.
        public static void Make()
        {
            GameObject root = Native.NewUIObject("canvas", null);
            root.AddComponent<Canvas>().renderMode = RenderMode.Overlay;
            GameObject panel = Native.NewUIObject("grid", root.transform);
            ((RectTransform)panel.transform).sizeDelta = new Vector2(1000, 1000);
            s_Grid = panel.AddComponent<GridLayout>();
            s_Grid.cellSize = new Vector2(20, 20);
            GameObject cell = Native.NewUIObject("cell", null);
            cell.AddComponent<CanvasRenderer>();
            cell.AddComponent<CountingQuad>();
            s_Graphics = new CountingQuad[Graphics];
            for (int i = 0; i < Graphics; ++i)
            {
                var copy = (GameObject)Object.Instantiate(cell);
                copy.transform.SetParent(panel.transform, false);
                s_Graphics[i] = copy.GetComponent<CountingQuad>();
            }
            Object.DestroyImmediate(cell);
            // The queue exists first, so it hears the canvases' event.
            CanvasRebuildQueue.IsRunningLayout();
            Canvas.SendWillRenderCanvases();
        }

        // One frame: every graphic changes colour and the grid's spacing
        // flips, so all of them refill and the grid lays out again.
        public static void Frame()
        {
            int frame = s_Frames++;
            var color = new Color((frame % 20) / 20f, 0, 0, 1);
            foreach (CountingQuad graphic in s_Graphics)
                graphic.color = color;
            s_Grid.spacing = new Vector2(frame % 2, 0);
            Canvas.SendWillRenderCanvases();
        }

        // Whether each frame so far refilled every graphic once (and the first rebuild).
        public static bool EveryFrameRefilledEveryGraphic()
        {
            foreach (CountingQuad graphic in s_Graphics)
            {
                if (graphic.fills != s_Frames + 1)
                    return false;
            }
            return true;
        }
    }
}
