namespace OrvexEngine
{
    // Once a frame: finds what the pointer is over (a GUI element through a
    // camera's GUI layer, a 3D collider, a 2D collider, each kind on its own)
    // and sends the objects concerned their mouse messages.
    internal class SendMouseEvents
    {
        private struct HitInfo
        {
            public GameObject target;
            public Camera camera;

            public void SendMessage(string name)
            {
                target.SendMessage(name, null, SendMessageOptions.DontRequireReceiver);
            }

            public static implicit operator bool(HitInfo hit)
            {
                return hit.target != null && hit.camera != null;
            }

            public static bool Compare(HitInfo a, HitInfo b)
            {
                return a.target == b.target && a.camera == b.camera;
            }
        }

        private const int kGUIElement = 0;
        private const int kCollider3D = 1;
        private const int kCollider2D = 2;
        private const int kNeverHitLayers = 1 << 2;

        private static readonly HitInfo[] m_LastHit = new HitInfo[3];
        private static readonly HitInfo[] m_MouseDownHit = new HitInfo[3];
        private static readonly HitInfo[] m_CurrentHit = new HitInfo[3];
        private static Camera[] m_Cameras;
        private static readonly RaycastHit2D[] m_MouseRayHits2D = new RaycastHit2D[1];

        private const string kDown = "OnMouseDown";
        private const string kDrag = "OnMouseDrag";
        private const string kUpAsButton = "OnMouseUpAsButton";
        private const string kUp = "OnMouseUp";
        private const string kEnter = "OnMouseEnter";
        private const string kOver = "OnMouseOver";
        private const string kExit = "OnMouseExit";

        private static void DoSendMouseEvents(int mouseUsed, int skipRTCameras)
        {
            Vector3 mouse = Input.mousePosition;
            int count = Camera.allCamerasCount;
            if (m_Cameras == null || m_Cameras.Length != count)
                m_Cameras = new Camera[count];
            count = Camera.GetAllCameras(m_Cameras);
            for (int i = 0; i < m_CurrentHit.Length; i++)
                m_CurrentHit[i] = new HitInfo();

            if (mouseUsed == 0)
            {
                for (int i = 0; i < count; i++)
                {
                    Camera camera = m_Cameras[i];
                    if (camera == null || (skipRTCameras != 0 && camera.targetTexture != null))
                        continue;
                    if (!camera.pixelRect.Contains(mouse))
                        continue;
                    FindGUIElement(camera, mouse);
                    if (camera.eventMask != 0)
                        FindColliders(camera, mouse);
                }
            }
            for (int i = 0; i < m_CurrentHit.Length; i++)
                SendEvents(i, m_CurrentHit[i]);
        }

        private static void FindGUIElement(Camera camera, Vector3 mouse)
        {
            GUILayer layer = (GUILayer)camera.GetComponent(typeof(GUILayer));
            if (layer == null)
                return;
            GUIElement element = layer.HitTest(mouse);
            if (element != null)
            {
                m_CurrentHit[kGUIElement].target = element.gameObject;
                m_CurrentHit[kGUIElement].camera = camera;
            }
            else
            {
                m_CurrentHit[kGUIElement] = new HitInfo();
            }
        }

        private static void FindColliders(Camera camera, Vector3 mouse)
        {
            Ray ray = camera.ScreenPointToRay(mouse);
            float z = ray.direction.z;
            float distance = Mathf.Approximately(0.0f, z)
                ? float.PositiveInfinity
                : Mathf.Abs((camera.farClipPlane - camera.nearClipPlane) / z);
            int mask = camera.cullingMask & camera.eventMask & ~kNeverHitLayers;
            bool paintsBackground = camera.clearFlags == CameraClearFlags.Skybox ||
                                    camera.clearFlags == CameraClearFlags.SolidColor;

            RaycastHit hit;
            if (Physics.Raycast(ray, out hit, distance + 1, mask))
            {
                m_CurrentHit[kCollider3D].target =
                    hit.rigidbody != null ? hit.rigidbody.gameObject : hit.collider.gameObject;
                m_CurrentHit[kCollider3D].camera = camera;
            }
            else if (paintsBackground)
            {
                m_CurrentHit[kCollider3D] = new HitInfo();
            }

            if (Physics2D.GetRayIntersectionNonAlloc(ray, m_MouseRayHits2D, distance, mask) == 1)
            {
                RaycastHit2D hit2D = m_MouseRayHits2D[0];
                m_CurrentHit[kCollider2D].target =
                    hit2D.rigidbody != null ? hit2D.rigidbody.gameObject : hit2D.collider.gameObject;
                m_CurrentHit[kCollider2D].camera = camera;
            }
            else if (paintsBackground)
            {
                m_CurrentHit[kCollider2D] = new HitInfo();
            }
        }

        private static void SendEvents(int i, HitInfo hit)
        {
            bool down = Input.GetMouseButtonDown(0);
            bool held = Input.GetMouseButton(0);
            if (down)
            {
                if (hit)
                {
                    m_MouseDownHit[i] = hit;
                    m_MouseDownHit[i].SendMessage(kDown);
                }
            }
            else if (held)
            {
                if (m_MouseDownHit[i])
                    m_MouseDownHit[i].SendMessage(kDrag);
            }
            else if (m_MouseDownHit[i])
            {
                if (HitInfo.Compare(hit, m_MouseDownHit[i]))
                    m_MouseDownHit[i].SendMessage(kUpAsButton);
                m_MouseDownHit[i].SendMessage(kUp);
                m_MouseDownHit[i] = new HitInfo();
            }

            if (HitInfo.Compare(hit, m_LastHit[i]))
            {
                if (hit)
                    hit.SendMessage(kOver);
            }
            else
            {
                if (m_LastHit[i])
                    m_LastHit[i].SendMessage(kExit);
                if (hit)
                {
                    hit.SendMessage(kEnter);
                    hit.SendMessage(kOver);
                }
            }
            m_LastHit[i] = hit;
        }
    }
}
