using System.Reflection;
using System.Runtime.CompilerServices;
using OrvexEngine;
using OrvexEngine.UI;

namespace UIScene
{
    // Assets the test host makes natively: a dynamic font and a bordered sprite.
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Font SceneFont();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Sprite PanelSprite();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern GameObject NewUIObject(string name, Transform parent);
    }

    // A title-like screen built from script: a scaled root canvas, a nine-slice
    // panel, a masked label with an outline and a grid of images.
    public static class Scene
    {
        static CanvasScaleController s_Scaler;
        static TextLabel s_Label;
        static int s_Rebuilds;

        static RectTransform Rect(GameObject o) { return (RectTransform)o.transform; }

        static GameObject Child(string name, Transform parent, Vector2 position, Vector2 size)
        {
            GameObject o = Probe.NewUIObject(name, parent);
            RectTransform r = Rect(o);
            r.anchorMin = new Vector2(0.5f, 0.5f);
            r.anchorMax = new Vector2(0.5f, 0.5f);
            r.sizeDelta = size;
            r.anchoredPosition = position;
            o.AddComponent<CanvasRenderer>();
            return o;
        }

        public static void Build()
        {
            GameObject root = Probe.NewUIObject("canvas", null);
            Canvas canvas = root.AddComponent<Canvas>();
            canvas.renderMode = RenderMode.Overlay;
            s_Scaler = root.AddComponent<CanvasScaleController>();
            s_Scaler.scaleMode = CanvasScaleMode.ScaleToReferenceResolution;
            s_Scaler.referenceResolution = new Vector2(64, 64);

            GameObject panel = Child("panel", root.transform, new Vector2(0, 10), new Vector2(56, 30));
            SpriteImage panelImage = panel.AddComponent<SpriteImage>();
            panelImage.sprite = Probe.PanelSprite();
            panelImage.imageKind = SpriteImageKind.Sliced;
            panel.AddComponent<StencilMask>();

            GameObject title = Child("title", panel.transform, new Vector2(8, 0), new Vector2(64, 24));
            s_Label = title.AddComponent<TextLabel>();
            s_Label.font = Probe.SceneFont();
            s_Label.size = 14;
            s_Label.anchor = TextAnchor.MiddleCenter;
            s_Label.widthOverflow = 1;
            s_Label.color = new Color(1f, 0.9f, 0.2f, 1f);
            s_Label.text = "Orvex";
            OutlineEffect outline = title.AddComponent<OutlineEffect>();
            outline.shadowColor = new Color(0f, 0f, 0f, 1f);
            outline.shadowOffset = new Vector2(1, -1);

            GameObject grid = Child("grid", root.transform, new Vector2(0, -16), new Vector2(48, 20));
            GridLayout layout = grid.AddComponent<GridLayout>();
            layout.cellSize = new Vector2(8, 8);
            layout.spacing = new Vector2(2, 2);
            Color[] colors =
            {
                new Color(1, 0, 0, 1), new Color(0, 1, 0, 1), new Color(0, 0.5f, 1, 1), new Color(1, 1, 1, 1),
                new Color(1, 0, 1, 1), new Color(0, 1, 1, 1), new Color(1, 0.5f, 0, 1), new Color(0.5f, 0.5f, 0.5f, 1),
            };
            foreach (Color c in colors)
            {
                GameObject cell = Child("cell", grid.transform, Vector2.zero, new Vector2(8, 8));
                cell.AddComponent<TextureImage>().color = c;
            }
            Probe.SceneFont().textureRebuildCallback += () => ++s_Rebuilds;
        }

        // What the player loop would do before the canvases are drawn.
        public static void Tick()
        {
            MethodInfo update = typeof(CanvasScaleController).GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
            update.Invoke(s_Scaler, null);
        }

        // Fills the font texture with many large glyphs so it is rebuilt; returns the rebuilds seen.
        public static int RebuildFontTexture()
        {
            var characters = new System.Text.StringBuilder();
            for (char c = '!'; c <= '~'; ++c)
                characters.Append(c);
            int before = s_Rebuilds;
            Probe.SceneFont().RequestCharactersInTexture(characters.ToString(), 48);
            return s_Rebuilds - before;
        }
    }
}
