using System;
using System.Collections;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // A left click, or a submit while selected, runs the click listeners.
    public class PushButton : InteractiveControl, IPointerClickHandler, ISubmitHandler
    {
        [Serializable]
        public class ClickedEvent : ListenerEvent
        {
        }

        [SerializeField] private ClickedEvent m_Clicked = new ClickedEvent();

        public ClickedEvent clicked { get { return m_Clicked; } set { m_Clicked = value; } }

        public void Activate()
        {
            // A button whose event was set to null has nothing to run.
            if (!IsLive() || !IsInteractive() || m_Clicked == null)
                return;
            m_Clicked.Invoke();
        }

        public virtual void HandlePointerClick(PointerEventData eventData)
        {
            if (eventData.pressedButton != PointerButton.Left)
                return;
            Activate();
        }

        public virtual void HandleSubmit(BaseEventData eventData)
        {
            Activate();
            if (!IsLive() || !IsInteractive())
                return;
            ApplyState(ControlState.Pressed, false);
            StartCoroutine(RestoreAfterSubmit());
        }

        // A submit has no press and release of its own: show the press for one fade.
        private IEnumerator RestoreAfterSubmit()
        {
            float fadeTime = stateColors.fadeSeconds;
            float elapsed = 0f;
            while (elapsed < fadeTime)
            {
                elapsed += Time.unscaledDeltaTime;
                yield return null;
            }
            ApplyState(currentState, false);
        }
    }
}
