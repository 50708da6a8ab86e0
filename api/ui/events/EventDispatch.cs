using System;
using OrvexEngine.UI;
using System.Collections.Generic;

namespace OrvexEngine.EventSystems
{
    // Delivers one event to the receiving components of an object; a failing
    // receiver is logged and never stops the others.
    public static class EventDispatch
    {
        public delegate void HandlerCall<T>(T handler, BaseEventData eventData);

        private static readonly HandlerCall<IPointerEnterHandler> s_PointerEnter;
        private static readonly HandlerCall<IPointerExitHandler> s_PointerExit;
        private static readonly HandlerCall<IPointerDownHandler> s_PointerDown;
        private static readonly HandlerCall<IPointerUpHandler> s_PointerUp;
        private static readonly HandlerCall<IPointerClickHandler> s_PointerClick;
        private static readonly HandlerCall<IInitializePotentialDragHandler> s_InitializePotentialDrag;
        private static readonly HandlerCall<IBeginDragHandler> s_BeginDrag;
        private static readonly HandlerCall<IDragHandler> s_Drag;
        private static readonly HandlerCall<IEndDragHandler> s_EndDrag;
        private static readonly HandlerCall<IDropHandler> s_Drop;
        private static readonly HandlerCall<IScrollHandler> s_Scroll;
        private static readonly HandlerCall<IUpdateSelectedHandler> s_UpdateSelected;
        private static readonly HandlerCall<ISelectHandler> s_Select;
        private static readonly HandlerCall<IDeselectHandler> s_Deselect;
        private static readonly HandlerCall<IMoveHandler> s_Move;
        private static readonly HandlerCall<ISubmitHandler> s_Submit;
        private static readonly HandlerCall<ICancelHandler> s_Cancel;

        private static readonly ReusePool<List<IEventSystemHandler>> s_HandlerListPool;
        // Shared by every walk up the hierarchy; the walk keeps its result before delivering.
        private static readonly List<Transform> s_AncestryBuffer;

        static EventDispatch()
        {
            s_PointerEnter = (h, d) => h.HandlePointerEnter(RequireEventData<PointerEventData>(d));
            s_PointerExit = (h, d) => h.HandlePointerExit(RequireEventData<PointerEventData>(d));
            s_PointerDown = (h, d) => h.HandlePointerDown(RequireEventData<PointerEventData>(d));
            s_PointerUp = (h, d) => h.HandlePointerUp(RequireEventData<PointerEventData>(d));
            s_PointerClick = (h, d) => h.HandlePointerClick(RequireEventData<PointerEventData>(d));
            s_InitializePotentialDrag = (h, d) => h.HandleInitializePotentialDrag(RequireEventData<PointerEventData>(d));
            s_BeginDrag = (h, d) => h.HandleBeginDrag(RequireEventData<PointerEventData>(d));
            s_Drag = (h, d) => h.HandleDrag(RequireEventData<PointerEventData>(d));
            s_EndDrag = (h, d) => h.HandleEndDrag(RequireEventData<PointerEventData>(d));
            s_Drop = (h, d) => h.HandleDrop(RequireEventData<PointerEventData>(d));
            s_Scroll = (h, d) => h.HandleScroll(RequireEventData<PointerEventData>(d));
            s_UpdateSelected = (h, d) => h.HandleUpdateSelected(d);
            s_Select = (h, d) => h.HandleSelect(d);
            s_Deselect = (h, d) => h.HandleDeselect(d);
            s_Move = (h, d) => h.HandleMove(RequireEventData<MoveEventData>(d));
            s_Submit = (h, d) => h.HandleSubmit(d);
            s_Cancel = (h, d) => h.HandleCancel(d);
            s_HandlerListPool = new ReusePool<List<IEventSystemHandler>>(null, l => l.Clear());
            s_AncestryBuffer = new List<Transform>(30);
        }

        public static HandlerCall<IPointerEnterHandler> callPointerEnter { get { return s_PointerEnter; } }
        public static HandlerCall<IPointerExitHandler> callPointerExit { get { return s_PointerExit; } }
        public static HandlerCall<IPointerDownHandler> callPointerDown { get { return s_PointerDown; } }
        public static HandlerCall<IPointerUpHandler> callPointerUp { get { return s_PointerUp; } }
        public static HandlerCall<IPointerClickHandler> callPointerClick { get { return s_PointerClick; } }
        public static HandlerCall<IInitializePotentialDragHandler> callInitializePotentialDrag { get { return s_InitializePotentialDrag; } }
        public static HandlerCall<IBeginDragHandler> callBeginDrag { get { return s_BeginDrag; } }
        public static HandlerCall<IDragHandler> callDrag { get { return s_Drag; } }
        public static HandlerCall<IEndDragHandler> callEndDrag { get { return s_EndDrag; } }
        public static HandlerCall<IDropHandler> callDrop { get { return s_Drop; } }
        public static HandlerCall<IScrollHandler> callScroll { get { return s_Scroll; } }
        public static HandlerCall<IUpdateSelectedHandler> callUpdateSelected { get { return s_UpdateSelected; } }
        public static HandlerCall<ISelectHandler> callSelect { get { return s_Select; } }
        public static HandlerCall<IDeselectHandler> callDeselect { get { return s_Deselect; } }
        public static HandlerCall<IMoveHandler> callMove { get { return s_Move; } }
        public static HandlerCall<ISubmitHandler> callSubmit { get { return s_Submit; } }
        public static HandlerCall<ICancelHandler> callCancel { get { return s_Cancel; } }

        public static T RequireEventData<T>(BaseEventData data) where T : class
        {
            T typed = data as T;
            if (typed == null)
                throw new ArgumentException(string.Format("Event data of type {0} was given where {1} is required.",
                    data == null ? "null" : data.GetType().Name, typeof(T).Name));
            return typed;
        }

        public static void CollectAncestry(GameObject root, List<Transform> list)
        {
            list.Clear();
            if (root == null)
                return;
            for (Transform t = root.transform; t != null; t = t.parent)
                list.Add(t);
        }

        public static bool ShouldReceive<T>(Component component) where T : IEventSystemHandler
        {
            if (!(component is T))
                return false;
            Behaviour behaviour = component as Behaviour;
            return behaviour == null || behaviour.enabled;
        }

        public static void CollectHandlers<T>(GameObject target, IList<IEventSystemHandler> results)
            where T : IEventSystemHandler
        {
            if (results == null)
                throw new ArgumentException("A list to collect the handlers into is required.", "results");
            if (target == null || !target.activeInHierarchy)
                return;
            List<Component> components = TempListPool<Component>.Borrow();
            target.GetComponents(components);
            for (int i = 0; i < components.Count; i++)
            {
                if (ShouldReceive<T>(components[i]))
                    results.Add(components[i] as IEventSystemHandler);
            }
            TempListPool<Component>.GiveBack(components);
        }

        public static bool SendTo<T>(GameObject target, BaseEventData data, HandlerCall<T> call)
            where T : IEventSystemHandler
        {
            List<IEventSystemHandler> handlers = s_HandlerListPool.Acquire();
            CollectHandlers<T>(target, handlers);
            for (int i = 0; i < handlers.Count; i++)
            {
                T handler;
                try
                {
                    handler = (T)handlers[i];
                }
                catch (Exception conversion)
                {
                    Debug.LogException(new Exception(string.Format("Type {0} cannot receive events of {1}.",
                        handlers[i].GetType().Name, typeof(T).Name), conversion));
                    continue;
                }
                try
                {
                    call(handler, data);
                }
                catch (Exception failure)
                {
                    Debug.LogException(failure);
                }
            }
            int count = handlers.Count;
            s_HandlerListPool.Recycle(handlers);
            return count > 0;
        }

        public static GameObject SendUpHierarchy<T>(GameObject root, BaseEventData data, HandlerCall<T> call)
            where T : IEventSystemHandler
        {
            CollectAncestry(root, s_AncestryBuffer);
            for (int i = 0; i < s_AncestryBuffer.Count; i++)
            {
                GameObject candidate = s_AncestryBuffer[i].gameObject;
                if (SendTo(candidate, data, call))
                    return candidate;
            }
            return null;
        }

        public static bool CanReceive<T>(GameObject target) where T : IEventSystemHandler
        {
            List<IEventSystemHandler> handlers = s_HandlerListPool.Acquire();
            CollectHandlers<T>(target, handlers);
            int count = handlers.Count;
            s_HandlerListPool.Recycle(handlers);
            return count != 0;
        }

        public static GameObject FindHandlerObject<T>(GameObject root) where T : IEventSystemHandler
        {
            if (root == null)
                return null;
            for (Transform t = root.transform; t != null; t = t.parent)
            {
                if (CanReceive<T>(t.gameObject))
                    return t.gameObject;
            }
            return null;
        }
    }
}
