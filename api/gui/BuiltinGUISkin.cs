namespace OrvexEngine
{
    // The look used when the built-in resources carry no skin: small generated frames for boxes, buttons, windows,
    // fields, sliders and scrollbars, plain text for labels.
    internal static class BuiltinGUISkin
    {
        private static GUISkin s_Skin;

        internal static GUISkin Get()
        {
            if (s_Skin != null)
                return s_Skin;
            GUISkin skin = ScriptableObject.CreateInstance<GUISkin>();
            skin.hideFlags = HideFlags.HideAndDontSave;
            skin.name = "BuiltinSkin";

            Texture2D box = Frame(new Color(0.1f, 0.1f, 0.1f, 0.75f), new Color(0.45f, 0.45f, 0.45f, 1f));
            Texture2D button = Frame(new Color(0.25f, 0.25f, 0.3f, 1f), new Color(0.6f, 0.6f, 0.65f, 1f));
            Texture2D buttonHover = Frame(new Color(0.33f, 0.33f, 0.4f, 1f), new Color(0.8f, 0.8f, 0.85f, 1f));
            Texture2D buttonActive = Frame(new Color(0.15f, 0.15f, 0.2f, 1f), new Color(0.9f, 0.9f, 0.9f, 1f));
            Texture2D field = Frame(new Color(0.05f, 0.05f, 0.05f, 1f), new Color(0.5f, 0.5f, 0.5f, 1f));
            Texture2D thumb = Frame(new Color(0.55f, 0.55f, 0.6f, 1f), new Color(0.8f, 0.8f, 0.85f, 1f));

            Configure(skin.boxStyle, box, null, null, 4, 4, TextAnchor.UpperCenter, false);
            Configure(skin.buttonStyle, button, buttonHover, buttonActive, 4, 4, TextAnchor.MiddleCenter, false);
            Configure(skin.toggleStyle, field, buttonHover, buttonActive, 4, 4, TextAnchor.MiddleLeft, false);
            skin.toggleStyle.GetState(4).backgroundTexture = thumb;
            Configure(skin.labelStyle, null, null, null, 4, 3, TextAnchor.UpperLeft, true);
            Configure(skin.textFieldStyle, field, null, null, 4, 3, TextAnchor.UpperLeft, false);
            Configure(skin.textAreaStyle, field, null, null, 4, 3, TextAnchor.UpperLeft, true);
            Configure(skin.windowStyle, box, null, null, 0, 8, TextAnchor.UpperCenter, false);
            skin.windowStyle.paddingOffsets = new RectOffset(8, 8, 20, 8);
            skin.windowStyle.contentOffset = new Vector2(0, -18);

            Bar(skin.hSliderStyle, field, 0, 12);
            Bar(skin.hSliderThumbStyle, thumb, 10, 12);
            Bar(skin.vSliderStyle, field, 12, 0);
            Bar(skin.vSliderThumbStyle, thumb, 12, 10);
            Bar(skin.hScrollbarStyle, field, 0, 15);
            Bar(skin.hScrollbarThumbStyle, thumb, 0, 15);
            Bar(skin.hScrollbarStartButtonStyle, null, 0, 15);
            Bar(skin.hScrollbarEndButtonStyle, null, 0, 15);
            Bar(skin.vScrollbarStyle, field, 15, 0);
            Bar(skin.vScrollbarThumbStyle, thumb, 15, 0);
            Bar(skin.vScrollbarStartButtonStyle, null, 15, 0);
            Bar(skin.vScrollbarEndButtonStyle, null, 15, 0);
            skin.hScrollbarStyle.marginOffsets = new RectOffset(4, 4, 1, 4);
            skin.vScrollbarStyle.marginOffsets = new RectOffset(1, 4, 4, 4);
            skin.Refresh();
            s_Skin = skin;
            return skin;
        }

        private static void Configure(GUIStyle style, Texture2D normal, Texture2D hover, Texture2D active, int margin,
                                      int padding, TextAnchor alignment, bool wordWrap)
        {
            style.normalState.backgroundTexture = normal;
            style.normalState.textColor = new Color(0.9f, 0.9f, 0.9f, 1f);
            if (hover != null)
                style.GetState(1).backgroundTexture = hover;
            if (active != null)
                style.GetState(2).backgroundTexture = active;
            style.GetState(1).textColor = Color.white;
            style.GetState(2).textColor = Color.white;
            style.borderOffsets = new RectOffset(2, 2, 2, 2);
            style.marginOffsets = new RectOffset(margin, margin, margin, margin);
            style.paddingOffsets = new RectOffset(padding + 2, padding + 2, padding, padding);
            style.alignment = alignment;
            style.wordWrap = wordWrap;
        }

        private static void Bar(GUIStyle style, Texture2D background, float fixedWidth, float fixedHeight)
        {
            style.normalState.backgroundTexture = background;
            style.borderOffsets = new RectOffset(2, 2, 2, 2);
            style.fixedWidth = fixedWidth;
            style.fixedHeight = fixedHeight;
        }

        // An 8×8 texture: a one-pixel edge around a filled middle, drawn as nine slices. In the layout
        // devices take as it is: ARGB would be converted at each upload, with a warning.
        private static Texture2D Frame(Color fill, Color edge)
        {
            var texture = new Texture2D(8, 8, TextureFormat.RGBA32, false);
            texture.hideFlags = HideFlags.HideAndDontSave;
            var pixels = new Color[64];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    pixels[y * 8 + x] = x == 0 || y == 0 || x == 7 || y == 7 ? edge : fill;
            texture.SetPixels(pixels);
            texture.filterMode = FilterMode.Point;
            texture.Apply();
            return texture;
        }
    }
}
