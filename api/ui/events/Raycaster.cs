using System.Collections.Generic;

namespace OrvexEngine.EventSystems
{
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
}
