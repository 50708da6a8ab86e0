using System.Collections.Generic;

namespace OrvexEngine.EventSystems
{
    // The engine's input as the modules read it; the library's tests replace it
    // to drive the modules frame by frame.
    internal class UIInputSource
    {
        public virtual Vector2 mousePosition { get { return Input.mousePosition; } }
        public virtual Vector2 mouseScrollDelta { get { return Input.mouseScrollDelta; } }
        public virtual bool GetMouseButtonDown(int button) { return Input.GetMouseButtonDown(button); }
        public virtual bool GetMouseButtonUp(int button) { return Input.GetMouseButtonUp(button); }
        public virtual bool GetButtonDown(string name) { return Input.GetButtonDown(name); }
        public virtual float GetAxisRaw(string name) { return Input.GetAxisRaw(name); }
        public virtual int touchCount { get { return Input.touchCount; } }
        public virtual Touch GetTouch(int index) { return Input.GetTouch(index); }
        public virtual float unscaledTime { get { return Time.unscaledTime; } }
    }

    // Turns raw input into UI events for the router on the same object.
    public abstract class InputModule : UIComponent
    {
        internal static UIInputSource input = new UIInputSource();

        protected readonly List<RaycastResult> hitBuffer;
        private MoveEventData m_MoveData;
        private BaseEventData m_PlainData;
        private UIEventRouter m_Router;

        protected InputModule()
        {
            hitBuffer = new List<RaycastResult>();
        }

        public UIEventRouter router { get { return m_Router; } }

        public virtual bool IsSupported() { return true; }
        public virtual void Refresh() { }
        public virtual void Activate() { }
        public virtual void Deactivate() { }

        public virtual bool CanActivate()
        {
            return enabled && gameObject.activeInHierarchy;
        }

        public virtual bool IsPointerOverTarget(int pointerId) { return false; }

        protected virtual BaseEventData PlainEventData()
        {
            if (m_PlainData == null)
                m_PlainData = new BaseEventData(m_Router);
            m_PlainData.ResetConsumed();
            return m_PlainData;
        }

        protected virtual MoveEventData MoveEventFor(float x, float y, float deadZone)
        {
            if (m_MoveData == null)
                m_MoveData = new MoveEventData(m_Router);
            m_MoveData.ResetConsumed();
            m_MoveData.vector = new Vector2(x, y);
            m_MoveData.heading = HeadingOf(x, y, deadZone);
            return m_MoveData;
        }

        public abstract void Process();

        public static RaycastResult FirstValidHit(List<RaycastResult> results)
        {
            for (int i = 0; i < results.Count; i++)
            {
                if (results[i].hitObject != null)
                    return results[i];
            }
            return new RaycastResult();
        }

        public static MoveHeading HeadingOf(float x, float y)
        {
            return HeadingOf(x, y, 0.6f);
        }

        public static MoveHeading HeadingOf(float x, float y, float deadZone)
        {
            if (new Vector2(x, y).sqrMagnitude < deadZone * deadZone)
                return MoveHeading.None;
            if (Mathf.Abs(x) > Mathf.Abs(y))
                return x > 0 ? MoveHeading.Right : MoveHeading.Left;
            return y > 0 ? MoveHeading.Up : MoveHeading.Down;
        }

        public static GameObject CommonAncestor(GameObject a, GameObject b)
        {
            if (a == null || b == null)
                return null;
            for (Transform t1 = a.transform; t1 != null; t1 = t1.parent)
            {
                for (Transform t2 = b.transform; t2 != null; t2 = t2.parent)
                {
                    if (t1 == t2)
                        return t1.gameObject;
                }
            }
            return null;
        }

        // Exits child first up to the shared ancestor, then enters child first.
        protected void UpdateHover(PointerEventData data, GameObject newTarget)
        {
            if (data.hoverTarget == newTarget)
                return;
            GameObject root = CommonAncestor(data.hoverTarget, newTarget);
            if (data.hoverTarget != null)
            {
                for (Transform t = data.hoverTarget.transform; t != null; t = t.parent)
                {
                    if (root != null && root.transform == t)
                        break;
                    EventDispatch.SendTo(t.gameObject, data, EventDispatch.callPointerExit);
                }
            }
            if (newTarget != null)
            {
                for (Transform t = newTarget.transform; t != null; t = t.parent)
                {
                    if (t.gameObject == root)
                        break;
                    EventDispatch.SendTo(t.gameObject, data, EventDispatch.callPointerEnter);
                }
            }
            data.hoverTarget = newTarget;
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            m_Router = GetComponent<UIEventRouter>();
            if (m_Router != null)
                m_Router.RefreshModules();
        }

        protected override void OnDisable()
        {
            if (m_Router != null)
                m_Router.RefreshModules();
            base.OnDisable();
        }
    }
}
