using System.Collections.Generic;

namespace OrvexEngine.UI
{
    // A whole texture, or a UV rectangle of it, as one quad over the rect.
    public class TextureImage : StencilGraphic
    {
        [SerializeField] private Texture m_SourceTexture;
        [SerializeField] private Rect m_UVArea = new Rect(0f, 0f, 1f, 1f);

        public Texture sourceTexture
        {
            get { return m_SourceTexture; }
            set
            {
                if (m_SourceTexture == value)
                    return;
                m_SourceTexture = value;
                MarkVerticesDirty();
                MarkMaterialDirty();
            }
        }

        public Rect uvArea
        {
            get { return m_UVArea; }
            set
            {
                if (m_UVArea.x == value.x && m_UVArea.y == value.y && m_UVArea.width == value.width && m_UVArea.height == value.height)
                    return;
                m_UVArea = value;
                MarkVerticesDirty();
            }
        }

        public override Texture textureToDraw
        {
            get { return m_SourceTexture != null ? m_SourceTexture : base.textureToDraw; }
        }

        private void NativeSize(Texture texture, out int w, out int h)
        {
            w = Mathf.RoundToInt(texture.width * m_UVArea.width);
            h = Mathf.RoundToInt(texture.height * m_UVArea.height);
        }

        public override void SnapToNativeSize()
        {
            Texture texture = textureToDraw;
            if (texture == null)
                return;
            int w, h;
            NativeSize(texture, out w, out h);
            rectTransform.anchorMax = rectTransform.anchorMin;
            rectTransform.sizeDelta = new Vector2(w, h);
        }

        // Not pixel-snapped; an odd pixel size covers w / (w + 1) of the rect from its left or bottom edge.
        protected override void FillVertexList(List<UIVertex> vertices)
        {
            Texture texture = textureToDraw;
            if (texture == null)
                return;
            int w, h;
            NativeSize(texture, out w, out h);
            int pw = (w & 1) == 0 ? w : w + 1;
            int ph = (h & 1) == 0 ? h : h + 1;
            Vector2 p = rectTransform.pivot;
            Rect s = rectTransform.rect;
            float x0 = (0 - p.x) * s.width, y0 = (0 - p.y) * s.height;
            float x1 = ((float)w / pw - p.x) * s.width, y1 = ((float)h / ph - p.y) * s.height;
            vertices.Clear();
            float u0 = m_UVArea.x, v0 = m_UVArea.y, u1 = m_UVArea.x + m_UVArea.width, v1 = m_UVArea.y + m_UVArea.height;
            UIVertex vertex = default(UIVertex);
            vertex.color = color;
            AddCorner(vertices, vertex, x0, y0, u0, v0);
            AddCorner(vertices, vertex, x0, y1, u0, v1);
            AddCorner(vertices, vertex, x1, y1, u1, v1);
            AddCorner(vertices, vertex, x1, y0, u1, v0);
        }
    }
}
