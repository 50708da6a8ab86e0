using System.Collections.Generic;
using OrvexEngine.UI;

namespace OrvexEngine.EventSystems
{
    // Hits 3D colliders along the camera ray through the pointer, nearest first.
    public class ColliderRaycaster : Raycaster
    {
        private const int NoCameraDepth = 16777215;
        private static System.Comparison<RaycastHit> s_DistanceOrder;

        private Camera m_Camera;
        [SerializeField] private int m_EventMask = -1;

        public int eventMask { get { return m_EventMask; } set { m_EventMask = value; } }

        public override Camera viewCamera
        {
            get
            {
                if (m_Camera == null)
                    m_Camera = GetComponent<Camera>();
                return m_Camera != null ? m_Camera : Camera.main;
            }
        }

        public virtual int cameraDepth
        {
            get
            {
                Camera camera = viewCamera;
                return camera != null ? (int)camera.depth : NoCameraDepth;
            }
        }

        public int effectiveMask
        {
            get
            {
                Camera camera = viewCamera;
                return camera != null ? camera.cullingMask & m_EventMask : -1;
            }
        }

        // The camera ray through the pointer and its length between the clip planes.
        protected bool PointerRay(PointerEventData pointer, out Ray ray, out float length)
        {
            Camera camera = viewCamera;
            if (camera == null)
            {
                ray = new Ray();
                length = 0f;
                return false;
            }
            Vector2 position = pointer.screenPosition;
            ray = camera.ScreenPointToRay(new Vector3(position.x, position.y, 0f));
            length = camera.farClipPlane - camera.nearClipPlane;
            return true;
        }

        public override void Cast(PointerEventData pointer, List<RaycastResult> results)
        {
            Ray ray;
            float length;
            if (!PointerRay(pointer, out ray, out length))
                return;
            RaycastHit[] hits = Physics.RaycastAll(ray, length, effectiveMask);
            if (hits.Length > 1)
            {
                if (s_DistanceOrder == null)
                    s_DistanceOrder = (a, b) => a.distance.CompareTo(b.distance);
                System.Array.Sort(hits, s_DistanceOrder);
            }
            if (hits.Length > 0)
                pointer.SetHitWorldPoint(hits[0].point, hits[0].normal);
            for (int i = 0; i < hits.Length; i++)
                AppendHit(results, hits[i].collider.gameObject, hits[i].distance);
        }

        protected void AppendHit(List<RaycastResult> results, GameObject hit, float distance)
        {
            results.Add(new RaycastResult
            {
                hitObject = hit,
                raycaster = this,
                hitDistance = distance,
                orderIndex = results.Count,
                graphicDepth = 0,
            });
        }
    }
}
