using System;
using System.Collections.Generic;
using OrvexEngine.Events;

namespace OrvexEngine.EventSystems
{
    // Receives every UI event and forwards it to the listeners bound to its kind.
    public class EventRelay : MonoBehaviour, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler,
        IPointerUpHandler, IPointerClickHandler, IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler,
        IEndDragHandler, IDropHandler, IScrollHandler, IUpdateSelectedHandler, ISelectHandler, IDeselectHandler,
        IMoveHandler, ISubmitHandler, ICancelHandler
    {
        [SerializeField] private List<RelayBinding> m_Bindings;

        public List<RelayBinding> bindings { get { return m_Bindings; } set { m_Bindings = value; } }

        private void Dispatch(UIEventKind kind, BaseEventData data)
        {
            if (m_Bindings == null)
                return;
            int count = m_Bindings.Count;
            for (int i = 0; i < count; i++)
            {
                RelayBinding binding = m_Bindings[i];
                if (binding.kind == kind && binding.callback != null)
                    binding.callback.Invoke(data);
            }
        }

        public virtual void HandleCancel(BaseEventData data) { Dispatch(UIEventKind.Cancel, data); }
        public virtual void HandleSubmit(BaseEventData data) { Dispatch(UIEventKind.Submit, data); }
        public virtual void HandleEndDrag(PointerEventData data) { Dispatch(UIEventKind.EndDrag, data); }
        public virtual void HandleBeginDrag(PointerEventData data) { Dispatch(UIEventKind.BeginDrag, data); }
        public virtual void HandleInitializePotentialDrag(PointerEventData data) { Dispatch(UIEventKind.InitializePotentialDrag, data); }
        public virtual void HandleUpdateSelected(BaseEventData data) { Dispatch(UIEventKind.UpdateSelected, data); }
        public virtual void HandleMove(MoveEventData data) { Dispatch(UIEventKind.Move, data); }
        public virtual void HandleScroll(PointerEventData data) { Dispatch(UIEventKind.Scroll, data); }
        public virtual void HandleDeselect(BaseEventData data) { Dispatch(UIEventKind.Deselect, data); }
        public virtual void HandleSelect(BaseEventData data) { Dispatch(UIEventKind.Select, data); }
        public virtual void HandlePointerClick(PointerEventData data) { Dispatch(UIEventKind.PointerClick, data); }
        public virtual void HandlePointerUp(PointerEventData data) { Dispatch(UIEventKind.PointerUp, data); }
        public virtual void HandlePointerDown(PointerEventData data) { Dispatch(UIEventKind.PointerDown, data); }
        public virtual void HandleDrop(PointerEventData data) { Dispatch(UIEventKind.Drop, data); }
        public virtual void HandleDrag(PointerEventData data) { Dispatch(UIEventKind.Drag, data); }
        public virtual void HandlePointerExit(PointerEventData data) { Dispatch(UIEventKind.PointerExit, data); }
        public virtual void HandlePointerEnter(PointerEventData data) { Dispatch(UIEventKind.PointerEnter, data); }
    }
}
