using System.Collections.Generic;
using System.Text;

namespace OrvexEngine.EventSystems
{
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
