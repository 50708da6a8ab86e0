using System.Collections.Generic;
using OrvexEngine.Sprites;

namespace OrvexEngine.UI
{
    // A graphic that draws a sprite: one quad, nine slices, tiles or a partial fill.
    public class SpriteImage : StencilGraphic, ILayoutElement, IRaycastFilter, ISerializationCallbackReceiver
    {
        // Shared scratch corners; rebuilds run one at a time on the main thread.
        private static readonly Vector2[] s_SliceVerts = new Vector2[4];
        private static readonly Vector2[] s_SliceUVs = new Vector2[4];
        private static readonly Vector2[] s_FillVerts = new Vector2[4];
        private static readonly Vector2[] s_FillUVs = new Vector2[4];

        private const float kMinFill = 0.001f;
        private const float kFullFill = 0.999f;
        private const int kMaxTilesPerAxis = 100;

        [SerializeField] private Sprite m_Sprite;
        [System.NonSerialized] private Sprite m_ReplacementSprite;
        [SerializeField] private SpriteImageKind m_ImageKind = SpriteImageKind.Simple;
        [SerializeField] private bool m_KeepAspectRatio;
        [SerializeField] private bool m_DrawCentre = true;
        [SerializeField] private SpriteFillKind m_FillKind = SpriteFillKind.Sweep360;
        [SerializeField] private float m_FillFraction = 1f;
        [SerializeField] private bool m_SweepClockwise = true;
        [SerializeField] private int m_FillStart;
        private float m_AlphaHitThreshold = 1f;

        public Sprite sprite
        {
            get { return m_Sprite; }
            set
            {
                if (PropertySetHelper.SetReference(ref m_Sprite, value))
                    MarkAllDirty();
            }
        }

        public Sprite replacementSprite
        {
            get { return displayedSprite; }
            set
            {
                if (PropertySetHelper.SetReference(ref m_ReplacementSprite, value))
                    MarkAllDirty();
            }
        }

        public SpriteImageKind imageKind
        {
            get { return m_ImageKind; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_ImageKind, value))
                    MarkVerticesDirty();
            }
        }

        public bool keepAspectRatio
        {
            get { return m_KeepAspectRatio; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_KeepAspectRatio, value))
                    MarkVerticesDirty();
            }
        }

        public bool drawCentre
        {
            get { return m_DrawCentre; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_DrawCentre, value))
                    MarkVerticesDirty();
            }
        }

        public SpriteFillKind fillKind
        {
            get { return m_FillKind; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_FillKind, value))
                {
                    MarkVerticesDirty();
                    m_FillStart = 0;
                }
            }
        }

        public float fillFraction
        {
            get { return m_FillFraction; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_FillFraction, Mathf.Clamp01(value)))
                    MarkVerticesDirty();
            }
        }

        public bool sweepClockwise
        {
            get { return m_SweepClockwise; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_SweepClockwise, value))
                    MarkVerticesDirty();
            }
        }

        public int fillStart
        {
            get { return m_FillStart; }
            set
            {
                if (PropertySetHelper.SetValue(ref m_FillStart, value))
                    MarkVerticesDirty();
            }
        }

        public float alphaHitThreshold
        {
            get { return m_AlphaHitThreshold; }
            set { m_AlphaHitThreshold = value; }
        }

        public Sprite displayedSprite
        {
            get { return m_ReplacementSprite != null ? m_ReplacementSprite : m_Sprite; }
        }

        public override Texture textureToDraw
        {
            get
            {
                Sprite shown = displayedSprite;
                return shown != null ? shown.texture : base.textureToDraw;
            }
        }

        public bool hasSliceBorder
        {
            get
            {
                Sprite shown = displayedSprite;
                return shown != null && shown.border.sqrMagnitude > 0f;
            }
        }

        // Sprite pixels per rect unit: the assigned sprite's density over the canvas's reference.
        public float pixelsPerUnit
        {
            get
            {
                float spritePixels = m_Sprite != null ? m_Sprite.pixelsPerUnit : 100f;
                Canvas c = canvas;
                float reference = c != null ? c.referencePixelsPerUnit : 100f;
                return spritePixels / reference;
            }
        }

        public override void SnapToNativeSize()
        {
            Sprite shown = displayedSprite;
            if (shown == null)
                return;
            float ppu = pixelsPerUnit;
            Rect r = shown.rect;
            RectTransform rt = rectTransform;
            rt.anchorMax = rt.anchorMin;
            rt.sizeDelta = new Vector2(r.width / ppu, r.height / ppu);
            MarkAllDirty();
        }

        protected override void FillVertexList(List<UIVertex> vertices)
        {
            if (displayedSprite == null)
            {
                base.FillVertexList(vertices);
                return;
            }
            switch (m_ImageKind)
            {
                case SpriteImageKind.Simple:
                    BuildSimple(vertices, m_KeepAspectRatio);
                    break;
                case SpriteImageKind.Sliced:
                    BuildSliced(vertices);
                    break;
                case SpriteImageKind.Tiled:
                    BuildTiled(vertices);
                    break;
                case SpriteImageKind.Filled:
                    BuildFilled(vertices, m_KeepAspectRatio);
                    break;
            }
        }

        public void OnBeforeSerialize()
        {
        }

        public void OnAfterDeserialize()
        {
            if (m_FillStart < 0)
                m_FillStart = 0;
            else if (m_FillKind == SpriteFillKind.Horizontal && m_FillStart > 1)
                m_FillStart = 0;
            else if (m_FillKind == SpriteFillKind.Vertical && m_FillStart > 1)
                m_FillStart = 0;
            else if (m_FillStart > 3)
                m_FillStart = 0;
            m_FillFraction = Mathf.Clamp01(m_FillFraction);
        }

        // Layout element: the sprite's size (or its borders' for sliced and tiled) as preferred.
        public virtual void MeasureHorizontal() { }
        public virtual void MeasureVertical() { }
        public virtual float minWidth { get { return 0f; } }
        public virtual float minHeight { get { return 0f; } }
        public virtual float flexibleWidth { get { return -1f; } }
        public virtual float flexibleHeight { get { return -1f; } }
        public virtual int priority { get { return 0; } }

        public virtual float preferredWidth
        {
            get
            {
                Sprite shown = displayedSprite;
                if (shown == null)
                    return 0f;
                if (m_ImageKind == SpriteImageKind.Sliced || m_ImageKind == SpriteImageKind.Tiled)
                    return DataUtility.GetMinSize(shown).x / pixelsPerUnit;
                return shown.rect.width / pixelsPerUnit;
            }
        }

        public virtual float preferredHeight
        {
            get
            {
                Sprite shown = displayedSprite;
                if (shown == null)
                    return 0f;
                if (m_ImageKind == SpriteImageKind.Sliced || m_ImageKind == SpriteImageKind.Tiled)
                    return DataUtility.GetMinSize(shown).y / pixelsPerUnit;
                return shown.rect.height / pixelsPerUnit;
            }
        }

        // ---- hit test --------------------------------------------------------------------

        // Hits only where the texture's alpha reaches the threshold; 1 or more turns the test off.
        public virtual bool AcceptsRaycast(Vector2 screenPoint, Camera eventCamera)
        {
            if (m_AlphaHitThreshold >= 1f)
                return true;
            Sprite shown = displayedSprite;
            if (shown == null)
                return true;
            Vector2 local;
            RectTransformUtility.ScreenPointToLocalPointOnPlane(rectTransform, screenPoint, eventCamera, out local);
            Rect r = GetPixelSnappedRect();
            Vector2 pivot = rectTransform.pivot;
            local.x += pivot.x * r.width;
            local.y += pivot.y * r.height;
            local = MapToSpritePixels(local, r);
            Rect tr = shown.textureRect;
            Vector2 n = new Vector2(local.x / tr.width, local.y / tr.height);
            try
            {
                Texture2D texture = shown.texture;
                float u = Mathf.Lerp(tr.x, tr.x + tr.width, n.x) / texture.width;
                float v = Mathf.Lerp(tr.y, tr.y + tr.height, n.y) / texture.height;
                return texture.GetPixelBilinear(u, v).a >= m_AlphaHitThreshold;
            }
            catch (OrvexException e)
            {
                Debug.LogError("The sprite's alpha cannot be tested: " + e.Message + " The whole rect counts as a hit.", this);
                return true;
            }
        }

        // A point measured from the snapped rect's bottom-left corner, in the displayed sprite's pixels.
        public Vector2 MapToSpritePixels(Vector2 point, Rect rect)
        {
            Sprite shown = displayedSprite;
            Rect sr = shown.rect;
            if (m_ImageKind == SpriteImageKind.Sliced || m_ImageKind == SpriteImageKind.Tiled)
            {
                Vector4 b = shown.border;
                Vector4 a = FitBordersToRect(b / pixelsPerUnit, rect);
                bool tiled = m_ImageKind == SpriteImageKind.Tiled;
                point.x = MapAxis(point.x, a.x, a.z, b.x, b.z, rect.width, sr.width, tiled);
                point.y = MapAxis(point.y, a.y, a.w, b.y, b.w, rect.height, sr.height, tiled);
                return point;
            }
            return new Vector2(point.x * sr.width / rect.width, point.y * sr.height / rect.height);
        }

        private static float MapAxis(float p, float fitNear, float fitFar, float near, float far, float rectSize,
                                     float spriteSize, bool tiled)
        {
            if (p <= fitNear)
                return p;
            if (rectSize - p <= fitFar)
                return p - (rectSize - spriteSize);
            if (!tiled)
                return Mathf.Lerp(near, spriteSize - far, Mathf.InverseLerp(fitNear, rectSize - fitFar, p));
            return Mathf.Repeat(p - fitNear, spriteSize - near - far) + near;
        }

        // ---- shared geometry --------------------------------------------------------------

        private UIVertex TemplateVertex()
        {
            UIVertex vertex = UIVertex.defaultVertex;
            vertex.color = color;
            return vertex;
        }

        // The drawing box (xMin, yMin, xMax, yMax) in local space, trimmed by the sprite's padding.
        public Vector4 ComputeDrawingRect(bool keepAspect)
        {
            Sprite shown = displayedSprite;
            Vector4 padding = shown != null ? DataUtility.GetPadding(shown) : Vector4.zero;
            Vector2 size = shown != null ? new Vector2(shown.rect.width, shown.rect.height) : Vector2.zero;
            Rect r = GetPixelSnappedRect();
            int w = Mathf.RoundToInt(size.x);
            int h = Mathf.RoundToInt(size.y);
            // A sprite rounding to no pixels has no padding to trim.
            Vector4 f = new Vector4(w != 0 ? padding.x / w : 0f, h != 0 ? padding.y / h : 0f,
                                    w != 0 ? (w - padding.z) / w : 1f, h != 0 ? (h - padding.w) / h : 1f);
            if (keepAspect && size.sqrMagnitude > 0f)
            {
                float spriteRatio = size.x / size.y;
                float rectRatio = r.width / r.height;
                Vector2 pivot = rectTransform.pivot;
                if (spriteRatio > rectRatio)
                {
                    float newHeight = r.width * (1f / spriteRatio);
                    r.y += (r.height - newHeight) * pivot.y;
                    r.height = newHeight;
                }
                else
                {
                    float newWidth = r.height * spriteRatio;
                    r.x += (r.width - newWidth) * pivot.x;
                    r.width = newWidth;
                }
            }
            return new Vector4(r.x + r.width * f.x, r.y + r.height * f.y, r.x + r.width * f.z, r.y + r.height * f.w);
        }

        public static Vector4 FitBordersToRect(Vector4 border, Rect rect)
        {
            float combined = border.x + border.z;
            if (rect.width < combined && combined != 0f)
            {
                float scale = rect.width / combined;
                border.x *= scale;
                border.z *= scale;
            }
            combined = border.y + border.w;
            if (rect.height < combined && combined != 0f)
            {
                float scale = rect.height / combined;
                border.y *= scale;
                border.w *= scale;
            }
            return border;
        }

        private static void AppendQuad(List<UIVertex> vertices, UIVertex template, Vector2 posMin, Vector2 posMax,
                                       Vector2 uvMin, Vector2 uvMax)
        {
            AddCorner(vertices, template, posMin.x, posMin.y, uvMin.x, uvMin.y);
            AddCorner(vertices, template, posMin.x, posMax.y, uvMin.x, uvMax.y);
            AddCorner(vertices, template, posMax.x, posMax.y, uvMax.x, uvMax.y);
            AddCorner(vertices, template, posMax.x, posMin.y, uvMax.x, uvMin.y);
        }

        private void BuildSimple(List<UIVertex> vertices, bool keepAspect)
        {
            UIVertex template = TemplateVertex();
            Vector4 v = ComputeDrawingRect(keepAspect);
            Sprite shown = displayedSprite;
            Vector4 uv = shown != null ? DataUtility.GetOuterUV(shown) : Vector4.zero;
            AppendQuad(vertices, template, new Vector2(v.x, v.y), new Vector2(v.z, v.w), new Vector2(uv.x, uv.y),
                       new Vector2(uv.z, uv.w));
        }

        private void BuildSliced(List<UIVertex> vertices)
        {
            if (!hasSliceBorder)
            {
                BuildSimple(vertices, false);
                return;
            }
            Sprite shown = displayedSprite;
            Vector4 outer = DataUtility.GetOuterUV(shown);
            Vector4 inner = DataUtility.GetInnerUV(shown);
            Vector4 padding = DataUtility.GetPadding(shown);
            Vector4 border = shown.border;
            Rect r = GetPixelSnappedRect();
            Vector4 b = FitBordersToRect(border / pixelsPerUnit, r);

            // The padding stays in sprite pixels; only the border is scaled.
            s_SliceVerts[0] = new Vector2(padding.x, padding.y);
            s_SliceVerts[1] = new Vector2(b.x, b.y);
            s_SliceVerts[2] = new Vector2(r.width - b.z, r.height - b.w);
            s_SliceVerts[3] = new Vector2(r.width - padding.z, r.height - padding.w);
            for (int i = 0; i < 4; ++i)
            {
                s_SliceVerts[i].x += r.x;
                s_SliceVerts[i].y += r.y;
            }
            s_SliceUVs[0] = new Vector2(outer.x, outer.y);
            s_SliceUVs[1] = new Vector2(inner.x, inner.y);
            s_SliceUVs[2] = new Vector2(inner.z, inner.w);
            s_SliceUVs[3] = new Vector2(outer.z, outer.w);

            UIVertex template = TemplateVertex();
            for (int x = 0; x < 3; ++x)
            {
                for (int y = 0; y < 3; ++y)
                {
                    if (!m_DrawCentre && x == 1 && y == 1)
                        continue;
                    AppendQuad(vertices, template, new Vector2(s_SliceVerts[x].x, s_SliceVerts[y].y),
                               new Vector2(s_SliceVerts[x + 1].x, s_SliceVerts[y + 1].y),
                               new Vector2(s_SliceUVs[x].x, s_SliceUVs[y].y),
                               new Vector2(s_SliceUVs[x + 1].x, s_SliceUVs[y + 1].y));
                }
            }
        }

        // ---- tiled ------------------------------------------------------------------------

        private void BuildTiled(List<UIVertex> vertices)
        {
            Sprite shown = displayedSprite;
            Vector4 o, i, border;
            Vector2 size;
            if (shown != null)
            {
                o = DataUtility.GetOuterUV(shown);
                i = DataUtility.GetInnerUV(shown);
                border = shown.border;
                size = new Vector2(shown.rect.width, shown.rect.height);
            }
            else
            {
                o = i = border = Vector4.zero;
                size = new Vector2(100f, 100f);
            }
            Rect r = GetPixelSnappedRect();
            Vector2 rp = new Vector2(r.x, r.y);
            float ppu = pixelsPerUnit;
            float tileW = (size.x - border.x - border.z) / ppu;
            float tileH = (size.y - border.y - border.w) / ppu;
            Vector4 b = FitBordersToRect(border / ppu, r);
            Vector2 uvMin = new Vector2(i.x, i.y);
            Vector2 uvMax = new Vector2(i.z, i.w);
            UIVertex template = TemplateVertex();

            float xMin = b.x, xMax = r.width - b.z, yMin = b.y, yMax = r.height - b.w;
            // Also replaces a tile size of zero or less, which would never advance.
            if (tileW * kMaxTilesPerAxis < xMax - xMin || tileH * kMaxTilesPerAxis < yMax - yMin)
            {
                tileW = (xMax - xMin) / kMaxTilesPerAxis;
                tileH = (yMax - yMin) / kMaxTilesPerAxis;
            }

            Vector2 clip = uvMax;
            if (m_DrawCentre)
            {
                for (float y1 = yMin; y1 < yMax; y1 += tileH)
                {
                    float y2 = y1 + tileH;
                    if (y2 > yMax)
                    {
                        clip.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                        y2 = yMax;
                    }
                    clip.x = uvMax.x;
                    for (float x1 = xMin; x1 < xMax; x1 += tileW)
                    {
                        float x2 = x1 + tileW;
                        if (x2 > xMax)
                        {
                            clip.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                            x2 = xMax;
                        }
                        AppendQuad(vertices, template, new Vector2(x1, y1) + rp, new Vector2(x2, y2) + rp, uvMin, clip);
                    }
                }
            }

            if (!hasSliceBorder)
                return;

            clip = uvMax;
            for (float y1 = yMin; y1 < yMax; y1 += tileH)
            {
                float y2 = y1 + tileH;
                if (y2 > yMax)
                {
                    clip.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                    y2 = yMax;
                }
                AppendQuad(vertices, template, new Vector2(0f, y1) + rp, new Vector2(xMin, y2) + rp,
                           new Vector2(o.x, uvMin.y), new Vector2(uvMin.x, clip.y));
                AppendQuad(vertices, template, new Vector2(xMax, y1) + rp, new Vector2(r.width, y2) + rp,
                           new Vector2(uvMax.x, uvMin.y), new Vector2(o.z, clip.y));
            }

            clip = uvMax;
            for (float x1 = xMin; x1 < xMax; x1 += tileW)
            {
                float x2 = x1 + tileW;
                if (x2 > xMax)
                {
                    clip.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                    x2 = xMax;
                }
                AppendQuad(vertices, template, new Vector2(x1, 0f) + rp, new Vector2(x2, yMin) + rp,
                           new Vector2(uvMin.x, o.y), new Vector2(clip.x, uvMin.y));
                AppendQuad(vertices, template, new Vector2(x1, yMax) + rp, new Vector2(x2, r.height) + rp,
                           new Vector2(uvMin.x, uvMax.y), new Vector2(clip.x, o.w));
            }

            AppendQuad(vertices, template, new Vector2(0f, 0f) + rp, new Vector2(xMin, yMin) + rp,
                       new Vector2(o.x, o.y), new Vector2(uvMin.x, uvMin.y));
            AppendQuad(vertices, template, new Vector2(xMax, 0f) + rp, new Vector2(r.width, yMin) + rp,
                       new Vector2(uvMax.x, o.y), new Vector2(o.z, uvMin.y));
            AppendQuad(vertices, template, new Vector2(0f, yMax) + rp, new Vector2(xMin, r.height) + rp,
                       new Vector2(o.x, uvMax.y), new Vector2(uvMin.x, o.w));
            AppendQuad(vertices, template, new Vector2(xMax, yMax) + rp, new Vector2(r.width, r.height) + rp,
                       new Vector2(uvMax.x, uvMax.y), new Vector2(o.z, o.w));
        }

        // ---- filled -----------------------------------------------------------------------

        private void BuildFilled(List<UIVertex> vertices, bool keepAspect)
        {
            if (m_FillFraction < kMinFill)
                return;
            Vector4 v = ComputeDrawingRect(keepAspect);
            Sprite shown = displayedSprite;
            Vector4 o = shown != null ? DataUtility.GetOuterUV(shown) : Vector4.zero;
            float tx0 = o.x, ty0 = o.y, tx1 = o.z, ty1 = o.w;
            float fr = m_FillFraction;
            // Starts outside the four corners act like corner 0 in the sweeps.
            int start = m_FillStart >= 0 && m_FillStart <= 3 ? m_FillStart : 0;

            if (m_FillKind == SpriteFillKind.Horizontal)
            {
                float f = (tx1 - tx0) * fr;
                if (m_FillStart == 1)
                {
                    v.x = v.z - (v.z - v.x) * fr;
                    tx0 = tx1 - f;
                }
                else
                {
                    v.z = v.x + (v.z - v.x) * fr;
                    tx1 = tx0 + f;
                }
            }
            else if (m_FillKind == SpriteFillKind.Vertical)
            {
                float f = (ty1 - ty0) * fr;
                if (m_FillStart == 1)
                {
                    v.y = v.w - (v.w - v.y) * fr;
                    ty0 = ty1 - f;
                }
                else
                {
                    v.w = v.y + (v.w - v.y) * fr;
                    ty1 = ty0 + f;
                }
            }

            SetFillQuad(v.x, v.z, v.y, v.w, tx0, tx1, ty0, ty1);
            UIVertex template = TemplateVertex();

            if (fr < 1f && m_FillKind == SpriteFillKind.Sweep90)
            {
                if (SweepCut(s_FillVerts, s_FillUVs, fr, m_SweepClockwise, start))
                    AppendFillCorners(vertices, template);
                return;
            }
            if (fr < 1f && m_FillKind == SpriteFillKind.Sweep180)
            {
                for (int side = 0; side < 2; ++side)
                {
                    int e = start > 1 ? 1 : 0;
                    float fx0 = 0f, fx1 = 1f, fy0 = 0f, fy1 = 1f;
                    if (start == 0 || start == 2)
                    {
                        fx0 = side == e ? 0f : 0.5f;
                        fx1 = side == e ? 0.5f : 1f;
                    }
                    else
                    {
                        fy0 = side == e ? 0.5f : 0f;
                        fy1 = side == e ? 1f : 0.5f;
                    }
                    SetFillSubQuad(v, tx0, tx1, ty0, ty1, fx0, fx1, fy0, fy1);
                    float value = m_SweepClockwise ? fr * 2f - side : fr * 2f - (1 - side);
                    if (SweepCut(s_FillVerts, s_FillUVs, Mathf.Clamp01(value), m_SweepClockwise, (side + start + 3) % 4))
                        AppendFillCorners(vertices, template);
                }
                return;
            }
            if (fr < 1f && m_FillKind == SpriteFillKind.Sweep360)
            {
                for (int c = 0; c < 4; ++c)
                {
                    float fx0 = c < 2 ? 0f : 0.5f, fx1 = c < 2 ? 0.5f : 1f;
                    float fy0 = c == 0 || c == 3 ? 0f : 0.5f, fy1 = c == 0 || c == 3 ? 0.5f : 1f;
                    SetFillSubQuad(v, tx0, tx1, ty0, ty1, fx0, fx1, fy0, fy1);
                    int turn = (c + start) % 4;
                    float value = m_SweepClockwise ? fr * 4f - turn : fr * 4f - (3 - turn);
                    if (SweepCut(s_FillVerts, s_FillUVs, Mathf.Clamp01(value), m_SweepClockwise, (c + 2) % 4))
                        AppendFillCorners(vertices, template);
                }
                return;
            }
            AppendFillCorners(vertices, template);
        }

        private static void SetFillQuad(float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1)
        {
            s_FillVerts[0] = new Vector2(x0, y0);
            s_FillVerts[1] = new Vector2(x0, y1);
            s_FillVerts[2] = new Vector2(x1, y1);
            s_FillVerts[3] = new Vector2(x1, y0);
            s_FillUVs[0] = new Vector2(u0, v0);
            s_FillUVs[1] = new Vector2(u0, v1);
            s_FillUVs[2] = new Vector2(u1, v1);
            s_FillUVs[3] = new Vector2(u1, v0);
        }

        private static void SetFillSubQuad(Vector4 v, float tx0, float tx1, float ty0, float ty1, float fx0, float fx1,
                                           float fy0, float fy1)
        {
            SetFillQuad(Mathf.Lerp(v.x, v.z, fx0), Mathf.Lerp(v.x, v.z, fx1), Mathf.Lerp(v.y, v.w, fy0),
                        Mathf.Lerp(v.y, v.w, fy1), Mathf.Lerp(tx0, tx1, fx0), Mathf.Lerp(tx0, tx1, fx1),
                        Mathf.Lerp(ty0, ty1, fy0), Mathf.Lerp(ty0, ty1, fy1));
        }

        private static void AppendFillCorners(List<UIVertex> vertices, UIVertex template)
        {
            for (int i = 0; i < 4; ++i)
                AddCorner(vertices, template, s_FillVerts[i].x, s_FillVerts[i].y, s_FillUVs[i].x, s_FillUVs[i].y);
        }

        // Cuts one quad for a quarter turn about corner c; false when nothing of it shows.
        public static bool SweepCut(Vector2[] verts, Vector2[] uvs, float fraction, bool invert, int corner)
        {
            if (fraction < kMinFill)
                return false;
            if ((corner & 1) == 1)
                invert = !invert;
            if (!invert && fraction > kFullFill)
                return true;
            float a = Mathf.Clamp01(fraction);
            if (invert)
                a = 1f - a;
            a *= 1.5707964f;
            float cs = Mathf.Cos(a);
            float sn = Mathf.Sin(a);
            SweepCutCorners(verts, cs, sn, invert, corner);
            SweepCutCorners(uvs, cs, sn, invert, corner);
            return true;
        }

        public static void SweepCutCorners(Vector2[] p, float cs, float sn, bool invert, int corner)
        {
            int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
            if ((corner & 1) == 1)
            {
                if (sn > cs)
                {
                    cs /= sn;
                    sn = 1f;
                    if (invert)
                    {
                        p[i1].x = Mathf.Lerp(p[i0].x, p[i2].x, cs);
                        p[i2].x = p[i1].x;
                    }
                }
                else if (cs > sn)
                {
                    sn /= cs;
                    cs = 1f;
                    if (!invert)
                    {
                        p[i2].y = Mathf.Lerp(p[i0].y, p[i2].y, sn);
                        p[i3].y = p[i2].y;
                    }
                }
                else
                {
                    cs = 1f;
                    sn = 1f;
                }
                if (!invert)
                    p[i3].x = Mathf.Lerp(p[i0].x, p[i2].x, cs);
                else
                    p[i1].y = Mathf.Lerp(p[i0].y, p[i2].y, sn);
            }
            else
            {
                if (cs > sn)
                {
                    sn /= cs;
                    cs = 1f;
                    if (!invert)
                    {
                        p[i1].y = Mathf.Lerp(p[i0].y, p[i2].y, sn);
                        p[i2].y = p[i1].y;
                    }
                }
                else if (sn > cs)
                {
                    cs /= sn;
                    sn = 1f;
                    if (invert)
                    {
                        p[i2].x = Mathf.Lerp(p[i0].x, p[i2].x, cs);
                        p[i3].x = p[i2].x;
                    }
                }
                else
                {
                    cs = 1f;
                    sn = 1f;
                }
                if (invert)
                    p[i3].y = Mathf.Lerp(p[i0].y, p[i2].y, sn);
                else
                    p[i1].x = Mathf.Lerp(p[i0].x, p[i2].x, cs);
            }
        }
    }
}
