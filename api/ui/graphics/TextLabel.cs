using System.Collections.Generic;

namespace OrvexEngine.UI
{
    // A graphic that draws a string with a font's glyph texture and measures it for layout.
    public class TextLabel : StencilGraphic, ILayoutElement
    {
        public static readonly float extentPadding = 0.0001f;
        private static Material s_DefaultTextMaterial;

        [SerializeField] private TextFontSettings m_FontSettings = TextFontSettings.defaults;
        [SerializeField] private string m_Text = string.Empty;
        private TextGenerator m_DrawGenerator;
        private TextGenerator m_MeasureGenerator;
        private bool m_FillInProgress;

        private static readonly Vector2[] s_AnchorPivots =
        {
            new Vector2(0f, 1f), new Vector2(0.5f, 1f), new Vector2(1f, 1f),
            new Vector2(0f, 0.5f), new Vector2(0.5f, 0.5f), new Vector2(1f, 0.5f),
            new Vector2(0f, 0f), new Vector2(0.5f, 0f), new Vector2(1f, 0f),
        };

        public TextFontSettings fontSettings { get { return m_FontSettings; } }

        public TextGenerator drawGenerator
        {
            get
            {
                if (m_DrawGenerator == null)
                    m_DrawGenerator = string.IsNullOrEmpty(m_Text) ? new TextGenerator() : new TextGenerator(m_Text.Length);
                return m_DrawGenerator;
            }
        }

        public TextGenerator measureGenerator
        {
            get
            {
                if (m_MeasureGenerator == null)
                    m_MeasureGenerator = new TextGenerator();
                return m_MeasureGenerator;
            }
        }

        public virtual string text
        {
            get { return m_Text; }
            set
            {
                if (string.IsNullOrEmpty(value))
                {
                    if (string.IsNullOrEmpty(m_Text))
                        return;
                    m_Text = string.Empty;
                    MarkVerticesDirty();
                    return;
                }
                if (string.Equals(m_Text, value, System.StringComparison.Ordinal))
                    return;
                m_Text = value;
                MarkVerticesDirty();
                MarkLayoutDirty();
            }
        }

        public Font font
        {
            get { return m_FontSettings.font; }
            set
            {
                if (m_FontSettings.font == value)
                    return;
                FontRebuildTracker.Untrack(this);
                m_FontSettings.font = value;
                FontRebuildTracker.Track(this);
                MarkAllDirty();
            }
        }

        private void SettingChanged()
        {
            MarkVerticesDirty();
            MarkLayoutDirty();
        }

        public int size
        {
            get { return m_FontSettings.size; }
            set { if (m_FontSettings.size != value) { m_FontSettings.size = value; SettingChanged(); } }
        }

        public FontStyle style
        {
            get { return m_FontSettings.style; }
            set { if (m_FontSettings.style != value) { m_FontSettings.style = value; SettingChanged(); } }
        }

        public bool autoFit
        {
            get { return m_FontSettings.autoFit; }
            set { if (m_FontSettings.autoFit != value) { m_FontSettings.autoFit = value; SettingChanged(); } }
        }

        public int autoFitMinSize
        {
            get { return m_FontSettings.autoFitMinSize; }
            set { if (m_FontSettings.autoFitMinSize != value) { m_FontSettings.autoFitMinSize = value; SettingChanged(); } }
        }

        public int autoFitMaxSize
        {
            get { return m_FontSettings.autoFitMaxSize; }
            set { if (m_FontSettings.autoFitMaxSize != value) { m_FontSettings.autoFitMaxSize = value; SettingChanged(); } }
        }

        public TextAnchor anchor
        {
            get { return m_FontSettings.anchor; }
            set { if (m_FontSettings.anchor != value) { m_FontSettings.anchor = value; SettingChanged(); } }
        }

        public bool allowMarkup
        {
            get { return m_FontSettings.allowMarkup; }
            set { if (m_FontSettings.allowMarkup != value) { m_FontSettings.allowMarkup = value; SettingChanged(); } }
        }

        public int widthOverflow
        {
            get { return m_FontSettings.widthOverflow; }
            set { if (m_FontSettings.widthOverflow != value) { m_FontSettings.widthOverflow = value; SettingChanged(); } }
        }

        public int heightOverflow
        {
            get { return m_FontSettings.heightOverflow; }
            set { if (m_FontSettings.heightOverflow != value) { m_FontSettings.heightOverflow = value; SettingChanged(); } }
        }

        public float lineSpacing
        {
            get { return m_FontSettings.lineSpacing; }
            set { if (m_FontSettings.lineSpacing != value) { m_FontSettings.lineSpacing = value; SettingChanged(); } }
        }

        // Glyph pixels per rect unit: a static font is drawn at its own size, a dynamic one at the canvas's scale.
        public float pixelScale
        {
            get
            {
                Canvas c = canvas;
                if (c == null)
                    return 1f;
                Font f = font;
                if (f != null && !f.dynamic)
                {
                    if (m_FontSettings.size <= 0)
                        return 1f;
                    return (float)f.fontSize / m_FontSettings.size;
                }
                return c.scaleFactor;
            }
        }

        public TextLayoutSettings BuildGenerationSettings(Vector2 extents)
        {
            var settings = new TextLayoutSettings();
            float scale = pixelScale;
            settings.extents = extents * scale + new Vector2(extentPadding, extentPadding);
            Font f = font;
            if (f != null && f.dynamic)
            {
                settings.fontSize = Mathf.FloorToInt(m_FontSettings.size * scale);
                settings.bestFitMinSize = Mathf.FloorToInt(m_FontSettings.autoFitMinSize * scale);
                settings.bestFitMaxSize = Mathf.FloorToInt(m_FontSettings.autoFitMaxSize * scale);
            }
            settings.textAnchor = m_FontSettings.anchor;
            settings.font = f;
            settings.color = color;
            settings.pivot = rectTransform.pivot;
            settings.richText = m_FontSettings.allowMarkup;
            settings.lineSpacing = m_FontSettings.lineSpacing;
            settings.fontStyle = m_FontSettings.style;
            settings.bestFit = m_FontSettings.autoFit;
            settings.fitExtentsToText = false;
            settings.verticalOverflow = m_FontSettings.heightOverflow;
            settings.horizontalOverflow = m_FontSettings.widthOverflow;
            return settings;
        }

        public static Vector2 AnchorToPivot(TextAnchor anchor)
        {
            int index = (int)anchor;
            return index >= 0 && index < s_AnchorPivots.Length ? s_AnchorPivots[index] : Vector2.zero;
        }

        protected override void FillVertexList(List<UIVertex> vertices)
        {
            if (font == null)
                return;
            m_FillInProgress = true;
            Rect rect = rectTransform.rect;
            TextLayoutSettings settings = BuildGenerationSettings(rect.size);
            TextGenerator generator = drawGenerator;
            generator.Populate(m_Text, settings);

            Vector2 pivot = AnchorToPivot(m_FontSettings.anchor);
            Vector2 reference = new Vector2(pivot.x == 1f ? rect.xMax : rect.xMin, pivot.y == 0f ? rect.yMin : rect.yMax);
            Vector2 offset = SnapPointToPixels(reference) - reference;
            bool shift = offset != Vector2.zero;
            float unitsPerPixel = 1f / pixelScale;
            IList<UIVertex> generated = generator.vertices;
            for (int i = 0; i < generated.Count; ++i)
            {
                UIVertex v = generated[i];
                v.position *= unitsPerPixel;
                if (shift)
                {
                    v.position.x += offset.x;
                    v.position.y += offset.y;
                }
                vertices.Add(v);
            }
            m_FillInProgress = false;
        }

        // Without a font the renderer keeps its last geometry.
        protected override void RebuildVertices()
        {
            if (font == null)
                return;
            base.RebuildVertices();
        }

        public override Texture textureToDraw
        {
            get
            {
                Font f = font;
                if (f != null)
                {
                    Material fontMaterial = f.material;
                    if (fontMaterial != null && fontMaterial.mainTexture != null)
                        return fontMaterial.mainTexture;
                }
                if (m_Material != null)
                    return m_Material.mainTexture;
                return base.textureToDraw;
            }
        }

        public override Material defaultMaterial
        {
            get
            {
                if (s_DefaultTextMaterial == null)
                    s_DefaultTextMaterial = Canvas.GetDefaultCanvasTextMaterial();
                return s_DefaultTextMaterial;
            }
        }

        public virtual void MeasureHorizontal() { }
        public virtual void MeasureVertical() { }
        public virtual float minWidth { get { return 0f; } }
        public virtual float flexibleWidth { get { return -1f; } }
        public virtual float minHeight { get { return 0f; } }
        public virtual float flexibleHeight { get { return -1f; } }
        public virtual int priority { get { return 0; } }

        public virtual float preferredWidth
        {
            get
            {
                TextLayoutSettings settings = BuildGenerationSettings(Vector2.zero);
                return measureGenerator.ComputePreferredWidth(m_Text, settings) / pixelScale;
            }
        }

        public virtual float preferredHeight
        {
            get
            {
                TextLayoutSettings settings = BuildGenerationSettings(new Vector2(rectTransform.rect.size.x, 0f));
                return measureGenerator.ComputePreferredHeight(m_Text, settings) / pixelScale;
            }
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            drawGenerator.Invalidate();
            FontRebuildTracker.Track(this);
        }

        protected override void OnDisable()
        {
            FontRebuildTracker.Untrack(this);
            base.OnDisable();
        }

        // The font's glyphs moved: regenerate now inside a rebuild, else on the next one.
        public void HandleFontTextureRebuilt()
        {
            if (this == null)
            {
                FontRebuildTracker.Untrack(this);
                return;
            }
            if (m_FillInProgress)
                return;
            drawGenerator.Invalidate();
            if (!IsLive())
                return;
            if (CanvasRebuildQueue.IsRunningGraphics() || CanvasRebuildQueue.IsRunningLayout())
                RebuildVertices();
            else
                MarkAllDirty();
        }
    }
}
