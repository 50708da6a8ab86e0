using System.Collections.Generic;
using OrvexEngine.UI;

namespace OrvexEngine.EventSystems
{
    // Hits the drawn graphics of its canvas under the pointer, deepest first.
    public class CanvasRaycaster : Raycaster
    {
        private static readonly List<Graphic> s_SortBuffer;
        private static System.Comparison<Graphic> s_DepthOrder;

        private Canvas m_Canvas;
        private readonly List<Graphic> m_GraphicHits = new List<Graphic>();
        [SerializeField] private bool m_IgnoreReversed = true;
        [SerializeField] private BlockerKind m_Blockers = BlockerKind.None;
        [SerializeField] private int m_BlockingMask = -1;

        static CanvasRaycaster()
        {
            s_SortBuffer = new List<Graphic>();
        }

        public bool ignoreReversed { get { return m_IgnoreReversed; } set { m_IgnoreReversed = value; } }
        public BlockerKind blockers { get { return m_Blockers; } set { m_Blockers = value; } }
        public int blockingMask { get { return m_BlockingMask; } set { m_BlockingMask = value; } }

        public Canvas canvas
        {
            get
            {
                if (m_Canvas != null)
                    return m_Canvas;
                m_Canvas = GetComponent<Canvas>();
                return m_Canvas;
            }
        }

        private bool IsOverlay { get { return canvas.renderMode == RenderMode.Overlay; } }

        public override int sortPriority
        {
            get { return IsOverlay ? canvas.sortingOrder : base.sortPriority; }
        }

        public override int renderPriority
        {
            get { return IsOverlay ? canvas.renderOrder : base.renderPriority; }
        }

        public override Camera viewCamera
        {
            get
            {
                if (IsOverlay)
                    return null;
                Camera camera = canvas.worldCamera;
                if (canvas.renderMode == RenderMode.CameraScreen && camera == null)
                    return null;
                return camera != null ? camera : Camera.main;
            }
        }

        public override void Cast(PointerEventData pointer, List<RaycastResult> results)
        {
            if (canvas == null)
                return;
            Camera camera = viewCamera;
            Vector2 position = pointer.screenPosition;
            Vector2 viewport;
            if (camera == null)
                viewport = new Vector2(position.x / Screen.width, position.y / Screen.height);
            else
                viewport = camera.ScreenToViewportPoint(new Vector3(position.x, position.y, 0f));
            if (viewport.x < 0f || viewport.x > 1f || viewport.y < 0f || viewport.y > 1f)
                return;

            float limit = float.MaxValue;
            // Without a view camera there is no ray to test blockers along.
            if (!IsOverlay && m_Blockers != BlockerKind.None && camera != null)
            {
                Ray ray = camera.ScreenPointToRay(new Vector3(position.x, position.y, 0f));
                float length = camera.farClipPlane - camera.nearClipPlane;
                if (m_Blockers == BlockerKind.Colliders3D || m_Blockers == BlockerKind.AllColliders)
                {
                    RaycastHit[] hits = Physics.RaycastAll(ray, length, m_BlockingMask);
                    if (hits.Length > 0 && hits[0].distance < limit)
                        limit = hits[0].distance;
                }
                if (m_Blockers == BlockerKind.Colliders2D || m_Blockers == BlockerKind.AllColliders)
                {
                    RaycastHit2D[] hits = Physics2D.GetRayIntersectionAll(ray, length, m_BlockingMask);
                    if (hits.Length > 0 && hits[0].fraction * length < limit)
                        limit = hits[0].fraction * length;
                }
            }

            m_GraphicHits.Clear();
            CollectGraphicHits(canvas, camera, position, m_GraphicHits);
            float distance = camera == null || IsOverlay
                ? 0f
                : Vector3.Distance(camera.transform.position, canvas.transform.position);
            for (int i = 0; i < m_GraphicHits.Count; i++)
            {
                Graphic graphic = m_GraphicHits[i];
                if (m_IgnoreReversed)
                {
                    Vector3 facing = graphic.transform.rotation * Vector3.forward;
                    Vector3 view = camera == null ? Vector3.forward : camera.transform.rotation * Vector3.forward;
                    if (Vector3.Dot(facing, view) <= 0f)
                        continue;
                }
                if (distance >= limit)
                    continue;
                results.Add(new RaycastResult
                {
                    hitObject = graphic.gameObject,
                    raycaster = this,
                    hitDistance = distance,
                    orderIndex = results.Count,
                    graphicDepth = graphic.renderDepth,
                });
            }
        }

        public static void CollectGraphicHits(Canvas canvas, Camera camera, Vector2 point, List<Graphic> output)
        {
            IList<Graphic> graphics = CanvasGraphicIndex.GraphicsOf(canvas);
            s_SortBuffer.Clear();
            for (int i = 0; i < graphics.Count; i++)
            {
                Graphic graphic = graphics[i];
                if (graphic.renderDepth == -1)
                    continue;
                if (!RectTransformUtility.RectangleContainsScreenPoint(graphic.rectTransform, point, camera))
                    continue;
                if (!graphic.PassesRaycastFilters(point, camera))
                    continue;
                s_SortBuffer.Add(graphic);
            }
            if (s_DepthOrder == null)
                s_DepthOrder = (a, b) => b.renderDepth.CompareTo(a.renderDepth);
            s_SortBuffer.Sort(s_DepthOrder);
            output.AddRange(s_SortBuffer);
        }
    }
}
