using System;
using System.Collections.Generic;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // Base of everything a canvas draws: a colour and material, dirty flags,
    // and a fresh vertex list handed to the canvas renderer when queued.
    public abstract class Graphic : UIComponent, ICanvasElement
    {
        private static Material s_SharedDefaultMaterial;
        private static Texture2D s_WhiteFallbackTexture;
        private static readonly ReusePool<List<UIVertex>> s_VertexListPool =
            new ReusePool<List<UIVertex>>(l => { if (l.Capacity < 300) l.Capacity = 300; }, l => l.Clear());

        [SerializeField] protected Material m_Material;
        [SerializeField] private Color m_Color = Color.white;

        private RectTransform m_RectTransform;
        private CanvasRenderer m_CanvasRenderer;
        private Canvas m_Canvas;
        private ListenerAction m_OnLayoutDirty;
        private ListenerAction m_OnVerticesDirty;
        private ListenerAction m_OnMaterialDirty;
        private bool m_VerticesDirty;
        private bool m_MaterialDirty;

        [NonSerialized] private readonly TweenDriver<ColorLerpTask> m_ColorTweenDriver = new TweenDriver<ColorLerpTask>();

        protected Graphic()
        {
            m_ColorTweenDriver.SetHost(this);
        }

        public Color color
        {
            get { return m_Color; }
            set { if (PropertySetHelper.SetColor(ref m_Color, value)) MarkVerticesDirty(); }
        }

        public static Material sharedDefaultMaterial
        {
            get
            {
                if (s_SharedDefaultMaterial == null)
                    s_SharedDefaultMaterial = Canvas.GetDefaultCanvasMaterial();
                return s_SharedDefaultMaterial;
            }
        }

        public virtual Material defaultMaterial { get { return sharedDefaultMaterial; } }

        public virtual Material material
        {
            get { return m_Material != null ? m_Material : defaultMaterial; }
            set
            {
                if (m_Material == value)
                    return;
                m_Material = value;
                MarkMaterialDirty();
            }
        }

        public virtual Material renderMaterial
        {
            get
            {
                Material current = material;
                List<Component> modifiers = TempListPool<Component>.Borrow();
                GetComponents(typeof(IRenderMaterialModifier), modifiers);
                for (int i = 0; i < modifiers.Count; ++i)
                    current = ((IRenderMaterialModifier)modifiers[i]).ModifyRenderMaterial(current);
                TempListPool<Component>.GiveBack(modifiers);
                return current;
            }
        }

        public virtual Texture textureToDraw
        {
            get { return s_WhiteFallbackTexture; }
        }

        public int renderDepth { get { return canvasRenderer.absoluteDepth; } }

        public RectTransform rectTransform
        {
            get
            {
                if (ReferenceEquals(m_RectTransform, null))
                    m_RectTransform = GetComponent<RectTransform>();
                return m_RectTransform;
            }
        }

        public CanvasRenderer canvasRenderer
        {
            get
            {
                if (m_CanvasRenderer == null)
                    m_CanvasRenderer = GetComponent<CanvasRenderer>();
                return m_CanvasRenderer;
            }
        }

        public Canvas canvas
        {
            get
            {
                if (m_Canvas == null)
                    FindCanvas();
                return m_Canvas;
            }
        }

        public Transform elementTransform { get { return transform; } }

        public bool IsDead()
        {
            return this == null;
        }

        private void FindCanvas()
        {
            List<Canvas> canvases = TempListPool<Canvas>.Borrow();
            gameObject.GetComponentsInParent(false, canvases);
            if (canvases.Count > 0)
                m_Canvas = canvases[0];
            TempListPool<Canvas>.GiveBack(canvases);
        }

        public virtual void MarkAllDirty()
        {
            MarkLayoutDirty();
            MarkVerticesDirty();
            MarkMaterialDirty();
        }

        public virtual void MarkLayoutDirty()
        {
            if (!IsLive())
                return;
            LayoutRebuildJob.RequestLayout(rectTransform);
            if (m_OnLayoutDirty != null)
                m_OnLayoutDirty();
        }

        public virtual void MarkVerticesDirty()
        {
            if (!IsLive())
                return;
            m_VerticesDirty = true;
            CanvasRebuildQueue.QueueGraphicRebuild(this);
            if (m_OnVerticesDirty != null)
                m_OnVerticesDirty();
        }

        public virtual void MarkMaterialDirty()
        {
            if (!IsLive())
                return;
            m_MaterialDirty = true;
            CanvasRebuildQueue.QueueGraphicRebuild(this);
            if (m_OnMaterialDirty != null)
                m_OnMaterialDirty();
        }

        public void AddLayoutDirtyListener(ListenerAction action) { m_OnLayoutDirty += action; }
        public void RemoveLayoutDirtyListener(ListenerAction action) { m_OnLayoutDirty -= action; }
        public void AddVerticesDirtyListener(ListenerAction action) { m_OnVerticesDirty += action; }
        public void RemoveVerticesDirtyListener(ListenerAction action) { m_OnVerticesDirty -= action; }
        public void AddMaterialDirtyListener(ListenerAction action) { m_OnMaterialDirty += action; }
        public void RemoveMaterialDirtyListener(ListenerAction action) { m_OnMaterialDirty -= action; }

        public virtual void RebuildForStage(CanvasRebuildStage stage)
        {
            if (stage != CanvasRebuildStage.RenderPrepare)
                return;
            if (m_VerticesDirty)
            {
                RebuildVertices();
                m_VerticesDirty = false;
            }
            if (m_MaterialDirty)
            {
                ApplyMaterialToRenderer();
                m_MaterialDirty = false;
            }
        }

        protected virtual void RebuildVertices()
        {
            List<UIVertex> vertices = s_VertexListPool.Acquire();
            RectTransform rect = rectTransform;
            // A NaN size fails both tests: the graphic then draws nothing.
            if (rect != null && rect.rect.width >= 0 && rect.rect.height >= 0)
                FillVertexList(vertices);
            List<Component> modifiers = TempListPool<Component>.Borrow();
            GetComponents(typeof(IVertexListModifier), modifiers);
            for (int i = 0; i < modifiers.Count; ++i)
                ((IVertexListModifier)modifiers[i]).ModifyVertexList(vertices);
            TempListPool<Component>.GiveBack(modifiers);
            canvasRenderer.SetVertices(vertices);
            s_VertexListPool.Recycle(vertices);
        }

        // One quad over the (pixel-snapped) rect: bottom-left, top-left, top-right, bottom-right.
        protected virtual void FillVertexList(List<UIVertex> vertices)
        {
            Rect r = GetPixelSnappedRect();
            float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            UIVertex vertex = default(UIVertex);
            vertex.color = m_Color;
            AddCorner(vertices, vertex, x0, y0, 0, 0);
            AddCorner(vertices, vertex, x0, y1, 0, 1);
            AddCorner(vertices, vertex, x1, y1, 1, 1);
            AddCorner(vertices, vertex, x1, y0, 1, 0);
        }

        protected static void AddCorner(List<UIVertex> vertices, UIVertex vertex, float x, float y, float u, float v)
        {
            vertex.position = new Vector3(x, y, 0);
            vertex.uv0 = new Vector2(u, v);
            vertices.Add(vertex);
        }

        protected virtual void ApplyMaterialToRenderer()
        {
            if (!IsLive())
                return;
            canvasRenderer.SetMaterial(renderMaterial, textureToDraw);
        }

        public virtual void SnapToNativeSize()
        {
        }

        // Filters on this object and every ancestor, enabled or not; the rectangle test is the caller's.
        public virtual bool PassesRaycastFilters(Vector2 screenPoint, Camera eventCamera)
        {
            List<Component> components = TempListPool<Component>.Borrow();
            for (Transform t = transform; t != null; t = t.parent)
            {
                t.GetComponents(typeof(IRaycastFilter), components);
                for (int i = 0; i < components.Count; ++i)
                {
                    if (!((IRaycastFilter)components[i]).AcceptsRaycast(screenPoint, eventCamera))
                    {
                        TempListPool<Component>.GiveBack(components);
                        return false;
                    }
                }
                components.Clear();
            }
            TempListPool<Component>.GiveBack(components);
            return true;
        }

        private bool SnapsToPixels()
        {
            return m_Canvas != null && m_Canvas.pixelPerfect;
        }

        public Vector2 SnapPointToPixels(Vector2 point)
        {
            return SnapsToPixels() ? RectTransformUtility.PixelAdjustPoint(point, transform, m_Canvas) : point;
        }

        public Rect GetPixelSnappedRect()
        {
            return SnapsToPixels() ? RectTransformUtility.PixelAdjustRect(rectTransform, m_Canvas) : rectTransform.rect;
        }

        public void FadeColorTo(Color target, float seconds, bool ignoreTimeScale, bool useAlpha)
        {
            FadeColorTo(target, seconds, ignoreTimeScale, useAlpha, true);
        }

        // Fades the renderer's colour only; the graphic's colour and vertices stay.
        public void FadeColorTo(Color target, float seconds, bool ignoreTimeScale, bool useAlpha, bool useRGB)
        {
            if (canvasRenderer == null || (!useRGB && !useAlpha))
                return;
            Color current = canvasRenderer.GetColor();
            if (current.r == target.r && current.g == target.g && current.b == target.b && current.a == target.a)
                return;
            ColorLerpMode mode = useRGB && useAlpha ? ColorLerpMode.AllChannels
                               : useRGB ? ColorLerpMode.ColorOnly : ColorLerpMode.AlphaOnly;
            var task = new ColorLerpTask
            {
                seconds = seconds,
                fromColor = canvasRenderer.GetColor(),
                toColor = target,
                unscaled = ignoreTimeScale,
                mode = mode,
            };
            task.AddStepListener(canvasRenderer.SetColor);
            m_ColorTweenDriver.Play(task);
        }

        public void FadeAlphaTo(float alpha, float seconds, bool ignoreTimeScale)
        {
            FadeColorTo(ColorFromAlpha(alpha), seconds, ignoreTimeScale, true, false);
        }

        private static Color ColorFromAlpha(float alpha)
        {
            return new Color(0, 0, 0, alpha);
        }

        private void NotifySiblingListeners()
        {
            List<Component> listeners = TempListPool<Component>.Borrow();
            GetComponents(typeof(ISiblingGraphicListener), listeners);
            for (int i = 0; i < listeners.Count; ++i)
                ((ISiblingGraphicListener)listeners[i]).OnSiblingGraphicToggled();
            TempListPool<Component>.GiveBack(listeners);
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            FindCanvas();
            CanvasGraphicIndex.AddGraphic(canvas, this);
            if (s_WhiteFallbackTexture == null)
                s_WhiteFallbackTexture = Texture2D.whiteTexture;
            MarkAllDirty();
            NotifySiblingListeners();
        }

        protected override void OnDisable()
        {
            CanvasGraphicIndex.RemoveGraphic(canvas, this);
            CanvasRebuildQueue.DequeueElement(this);
            if (canvasRenderer != null)
                canvasRenderer.Clear();
            LayoutRebuildJob.RequestLayout(rectTransform);
            NotifySiblingListeners();
            base.OnDisable();
        }

        protected override void OnRectTransformDimensionsChange()
        {
            if (!gameObject.activeInHierarchy)
                return;
            if (CanvasRebuildQueue.IsRunningLayout())
            {
                MarkVerticesDirty();
                return;
            }
            MarkVerticesDirty();
            MarkLayoutDirty();
        }

        protected override void OnBeforeTransformParentChanged()
        {
            CanvasGraphicIndex.RemoveGraphic(canvas, this);
            LayoutRebuildJob.RequestLayout(rectTransform);
        }

        protected override void OnTransformParentChanged()
        {
            if (!IsLive())
                return;
            FindCanvas();
            CanvasGraphicIndex.AddGraphic(canvas, this);
            MarkAllDirty();
        }

        protected override void OnDidApplyAnimationProperties()
        {
            MarkAllDirty();
        }
    }
}
