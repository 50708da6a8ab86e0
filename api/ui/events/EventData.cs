using System.Collections.Generic;
using System.Text;

namespace OrvexEngine.EventSystems
{
    public enum MoveHeading
    {
        Left = 0,
        Up = 1,
        Right = 2,
        Down = 3,
        None = 4,
    }

    public enum PointerButton
    {
        Left = 0,
        Right = 1,
        Middle = 2,
    }

    // Finds what lies under a pointer; the router orders the hits of all raycasters.
    public abstract class Raycaster : UIComponent
    {
        public virtual int renderPriority { get { return int.MaxValue; } }
        public virtual int sortPriority { get { return int.MaxValue; } }
        public virtual int basePriority { get { return 0; } }
        public abstract Camera viewCamera { get; }
        // Appends hits for the pointer's screen position; never clears the list.
        public abstract void Cast(PointerEventData pointer, List<RaycastResult> results);

        protected override void OnEnable()
        {
            base.OnEnable();
            RaycasterRegistry.Register(this);
        }

        protected override void OnDisable()
        {
            RaycasterRegistry.Unregister(this);
            base.OnDisable();
        }
    }

    // The enabled raycasters, in the order they were enabled.
    public static class RaycasterRegistry
    {
        private static readonly List<Raycaster> s_Raycasters;

        static RaycasterRegistry()
        {
            s_Raycasters = new List<Raycaster>();
        }

        public static void Register(Raycaster raycaster)
        {
            if (!s_Raycasters.Contains(raycaster))
                s_Raycasters.Add(raycaster);
        }

        public static void Unregister(Raycaster raycaster)
        {
            if (s_Raycasters.Contains(raycaster))
                s_Raycasters.Remove(raycaster);
        }

        public static List<Raycaster> All { get { return s_Raycasters; } }
    }

    // One hit of a raycaster; the all-zero record is no hit.
    public struct RaycastResult
    {
        private GameObject m_HitObject;
        public Raycaster raycaster;
        public float hitDistance;
        public float orderIndex;
        public int graphicDepth;

        public GameObject hitObject
        {
            get { return m_HitObject; }
            set { m_HitObject = value; }
        }
    }

    // What every event hands its handlers: the router it came from and whether a handler used it.
    public class BaseEventData
    {
        private readonly UIEventRouter m_Router;
        private bool m_Consumed;

        public BaseEventData(UIEventRouter router)
        {
            m_Router = router;
        }

        public UIEventRouter router { get { return m_Router; } }
        public void ResetConsumed() { m_Consumed = false; }
        public void Consume() { m_Consumed = true; }
        public bool IsConsumed() { return m_Consumed; }

        // The router passes this record on to the deselect and select handlers.
        public void SetSelectedObject(GameObject target)
        {
            m_Router.Select(target, this);
        }
    }

    public class MoveEventData : BaseEventData
    {
        public MoveEventData(UIEventRouter router) : base(router)
        {
            vector = Vector2.zero;
            heading = MoveHeading.None;
        }

        public Vector2 vector { get; set; }
        public MoveHeading heading { get; set; }
    }

    // One pointer: a touch, or one mouse button.
    public class PointerEventData : BaseEventData
    {
        private GameObject m_PressTarget;
        private GameObject m_RawPressTarget;
        private Vector3 m_HitWorldPosition;
        private Vector3 m_HitWorldNormal;

        public PointerEventData(UIEventRouter router) : base(router)
        {
            sourceId = -1;
            applyDragThreshold = true;
            pressedButton = PointerButton.Left;
        }

        // The previous value is kept only on a real change, so a repeated press on one object can count as a series.
        public GameObject pressTarget
        {
            get { return m_PressTarget; }
            set
            {
                if (m_PressTarget == value)
                    return;
                previousPressTarget = m_PressTarget;
                m_PressTarget = value;
            }
        }

        public GameObject hoverTarget { get; set; }
        public GameObject previousPressTarget { get; set; }
        public GameObject rawPressTarget { set { m_RawPressTarget = value; } }
        internal GameObject rawPressTargetValue { get { return m_RawPressTarget; } }
        public GameObject dragTarget { get; set; }
        public RaycastResult currentHit { get; set; }
        public RaycastResult pressHit { get; set; }
        public bool clickEligible { get; set; }
        public int sourceId { get; set; }
        public Vector2 screenPosition { get; set; }
        public Vector2 frameDelta { get; set; }
        public Vector2 pressScreenPosition { get; set; }
        public Vector3 hitWorldPosition { get { return m_HitWorldPosition; } }
        public Vector3 hitWorldNormal { get { return m_HitWorldNormal; } }
        public float lastClickTime { get; set; }
        public int clickSeries { get; set; }
        public Vector2 scrollAmount { get; set; }
        public bool applyDragThreshold { get; set; }
        public bool isDragging { get; set; }
        public PointerButton pressedButton { get; set; }

        // Written by the collider raycasters for the first hit of a cast that hit anything.
        internal void SetHitWorldPoint(Vector3 position, Vector3 normal)
        {
            m_HitWorldPosition = position;
            m_HitWorldNormal = normal;
        }

        public bool IsMoving() { return frameDelta.sqrMagnitude > 0f; }
        public bool HasScroll() { return scrollAmount.sqrMagnitude > 0f; }

        public Camera currentHitCamera { get { return CameraOf(currentHit); } }
        public Camera pressHitCamera { get { return CameraOf(pressHit); } }

        private static Camera CameraOf(RaycastResult hit)
        {
            return hit.raycaster == null ? null : hit.raycaster.viewCamera;
        }

        public override string ToString()
        {
            var text = new StringBuilder();
            text.AppendLine("Position: " + screenPosition);
            text.AppendLine("Delta: " + frameDelta);
            text.AppendLine("Click eligible: " + clickEligible);
            text.AppendLine("Hover: " + hoverTarget);
            text.AppendLine("Press: " + pressTarget);
            text.AppendLine("Previous press: " + previousPressTarget);
            text.AppendLine("Drag: " + dragTarget);
            text.AppendLine("Drag threshold: " + applyDragThreshold);
            return text.ToString();
        }
    }
}
