using System.Collections.Generic;

namespace OrvexEngine.EventSystems
{
    public class MouseButtonsState
    {
        private readonly List<MouseButtonSlot> m_Slots = new List<MouseButtonSlot>();

        public MouseButtonSlot SlotFor(PointerButton button)
        {
            for (int i = 0; i < m_Slots.Count; i++)
            {
                if (m_Slots[i].button == button)
                    return m_Slots[i];
            }
            var slot = new MouseButtonSlot { button = button, data = new ButtonFrameData() };
            m_Slots.Add(slot);
            return slot;
        }

        public void SetSlot(PointerButton button, ButtonFrameState state, PointerEventData pointer)
        {
            MouseButtonSlot slot = SlotFor(button);
            slot.data.state = state;
            slot.data.pointer = pointer;
        }

        public bool AnyPressed()
        {
            for (int i = 0; i < m_Slots.Count; i++)
            {
                if (m_Slots[i].data.PressedThisFrame())
                    return true;
            }
            return false;
        }

        public bool AnyReleased()
        {
            for (int i = 0; i < m_Slots.Count; i++)
            {
                if (m_Slots[i].data.ReleasedThisFrame())
                    return true;
            }
            return false;
        }
    }
}
