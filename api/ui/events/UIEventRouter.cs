using System;
using System.Collections.Generic;
using System.Text;

namespace OrvexEngine.EventSystems
{
    // Runs the UI's input each frame: keeps the selection, picks the active
    // input module and orders the hits of every raycaster.
    public class UIEventRouter : UIComponent
    {
        private static readonly Comparison<RaycastResult> s_HitComparison;

        private readonly List<InputModule> m_Modules = new List<InputModule>();
        private InputModule m_ActiveModule;
        [SerializeField] private GameObject m_FirstSelected;
        private GameObject m_Selected;
        private GameObject m_PreviousSelected;
        private BaseEventData m_SharedEventData;
        [SerializeField] private bool m_SendNavigation = true;
        [SerializeField] private int m_DragThreshold = 5;
        private bool m_Selecting;

        static UIEventRouter()
        {
            s_HitComparison = CompareHits;
        }

        public static UIEventRouter current { get; set; }

        public List<InputModule> modules { get { return m_Modules; } }
        public InputModule activeModule { get { return m_ActiveModule; } }
        public GameObject firstSelected { get { return m_FirstSelected; } }
        public GameObject selected { get { return m_Selected; } }
        public GameObject previousSelected { get { return m_PreviousSelected; } }
        public bool sendNavigation { get { return m_SendNavigation; } set { m_SendNavigation = value; } }
        public int dragThreshold { get { return m_DragThreshold; } set { m_DragThreshold = value; } }
        public bool selecting { get { return m_Selecting; } }

        public BaseEventData sharedEventData
        {
            get
            {
                if (m_SharedEventData == null)
                    m_SharedEventData = new BaseEventData(this);
                return m_SharedEventData;
            }
        }

        public void RefreshModules()
        {
            m_Modules.Clear();
            GetComponents(m_Modules);
            for (int i = m_Modules.Count - 1; i >= 0; i--)
            {
                if (m_Modules[i] == null || !m_Modules[i].IsLive())
                    m_Modules.RemoveAt(i);
            }
        }

        public void Select(GameObject target)
        {
            Select(target, sharedEventData);
        }

        public void Select(GameObject target, BaseEventData eventData)
        {
            if (m_Selecting)
            {
                Debug.LogError("The selection cannot change to " + target + " while it is already changing.", this);
                return;
            }
            m_Selecting = true;
            if (target == m_Selected)
            {
                m_Selecting = false;
                return;
            }
            EventDispatch.SendTo(m_Selected, eventData, EventDispatch.callDeselect);
            m_PreviousSelected = m_Selected;
            m_Selected = target;
            EventDispatch.SendTo(m_Selected, eventData, EventDispatch.callSelect);
            m_Selecting = false;
        }

        public void CastAll(PointerEventData pointer, List<RaycastResult> results)
        {
            results.Clear();
            List<Raycaster> raycasters = RaycasterRegistry.All;
            for (int i = 0; i < raycasters.Count; i++)
            {
                Raycaster raycaster = raycasters[i];
                if (raycaster == null || !raycaster.enabled)
                    continue;
                raycaster.Cast(pointer, results);
            }
            results.Sort(s_HitComparison);
        }

        public static int CompareHits(RaycastResult a, RaycastResult b)
        {
            Camera ca = a.raycaster == null ? null : a.raycaster.viewCamera;
            Camera cb = b.raycaster == null ? null : b.raycaster.viewCamera;
            if (ca != null && cb != null && ca.depth != cb.depth)
                return ca.depth < cb.depth ? 1 : -1;
            int sa = a.raycaster == null ? 0 : a.raycaster.sortPriority;
            int sb = b.raycaster == null ? 0 : b.raycaster.sortPriority;
            if (sa != sb)
                return sb.CompareTo(sa);
            int ra = a.raycaster == null ? 0 : a.raycaster.renderPriority;
            int rb = b.raycaster == null ? 0 : b.raycaster.renderPriority;
            if (ra != rb)
                return rb.CompareTo(ra);
            if (a.graphicDepth != b.graphicDepth)
                return b.graphicDepth.CompareTo(a.graphicDepth);
            if (a.hitDistance == b.hitDistance)
                return a.orderIndex.CompareTo(b.orderIndex);
            return a.hitDistance.CompareTo(b.hitDistance);
        }

        public bool IsPointerOverTarget()
        {
            return IsPointerOverTarget(-1);
        }

        public bool IsPointerOverTarget(int pointerId)
        {
            if (m_ActiveModule == null)
                return false;
            return m_ActiveModule.IsPointerOverTarget(pointerId);
        }

        public void SwitchModule(InputModule module)
        {
            if (module == m_ActiveModule)
                return;
            if (m_ActiveModule != null)
                m_ActiveModule.Deactivate();
            if (module != null)
                module.Activate();
            m_ActiveModule = module;
        }

        public void UpdateAllModules()
        {
            for (int i = 0; i < m_Modules.Count; i++)
            {
                if (m_Modules[i] != null)
                    m_Modules[i].Refresh();
            }
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            if (current == null)
                current = this;
        }

        protected override void OnDisable()
        {
            if (m_ActiveModule != null)
            {
                m_ActiveModule.Deactivate();
                m_ActiveModule = null;
            }
            if (current == this)
                current = null;
            base.OnDisable();
        }

        protected virtual void Update()
        {
            if (current != this)
                return;
            UpdateAllModules();
            bool changed = false;
            for (int i = 0; i < m_Modules.Count; i++)
            {
                InputModule module = m_Modules[i];
                if (module.IsSupported() && module.CanActivate())
                {
                    if (m_ActiveModule != module)
                    {
                        SwitchModule(module);
                        changed = true;
                    }
                    break;
                }
            }
            if (m_ActiveModule == null)
            {
                for (int i = 0; i < m_Modules.Count; i++)
                {
                    if (m_Modules[i].IsSupported())
                    {
                        SwitchModule(m_Modules[i]);
                        changed = true;
                        break;
                    }
                }
            }
            if (!changed && m_ActiveModule != null)
                m_ActiveModule.Process();
        }

        public override string ToString()
        {
            var text = new StringBuilder();
            text.AppendLine("Selected: " + m_Selected);
            text.AppendLine("Previously selected: " + m_PreviousSelected);
            text.AppendLine();
            text.AppendLine();
            text.AppendLine(m_ActiveModule != null ? m_ActiveModule.ToString() : "No active input module");
            return text.ToString();
        }
    }
}
