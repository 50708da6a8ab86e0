using System;
using System.Collections.Generic;
using OrvexEngine.Events;
using OrvexEngine.EventSystems;

namespace OrvexEngine.UI
{
    // An on/off control: a left click or a submit flips it, its check graphic
    // shows the state, listeners receive the new value.
    public class Toggle : InteractiveControl, IPointerClickHandler, ISubmitHandler, ICanvasElement
    {
        [Serializable]
        public class ChangedEvent : ListenerEvent<bool>
        {
        }

        [SerializeField] private ToggleFade m_Fade = ToggleFade.Fade;
        [SerializeField] private Graphic m_CheckGraphic;
        [SerializeField] private ToggleSet m_ToggleSet;
        [SerializeField] private ChangedEvent m_Changed = new ChangedEvent();
        [SerializeField] private bool m_IsOn;

        public ToggleFade fade { get { return m_Fade; } set { m_Fade = value; } }
        public Graphic checkGraphic { get { return m_CheckGraphic; } set { m_CheckGraphic = value; } }
        public ChangedEvent changed { get { return m_Changed; } set { m_Changed = value; } }

        public bool isOn
        {
            get { return m_IsOn; }
            set { Assign(value, true); }
        }

        public ToggleSet toggleSet
        {
            get { return m_ToggleSet; }
            set
            {
                JoinSet(value, true);
                PlayCheckFade(true);
            }
        }

        public void Assign(bool value) { Assign(value, true); }

        public void Assign(bool value, bool notify)
        {
            if (m_IsOn == value)
                return;
            m_IsOn = value;
            if (m_ToggleSet != null && IsLive())
            {
                if (m_IsOn || (!m_ToggleSet.AnyOn() && !m_ToggleSet.allowAllOff))
                {
                    m_IsOn = true;
                    m_ToggleSet.MemberTurnedOn(this);
                }
            }
            PlayCheckFade(m_Fade == ToggleFade.Instant);
            if (notify && m_Changed != null)
                m_Changed.Invoke(m_IsOn);
        }

        public void PlayCheckFade(bool instant)
        {
            if (m_CheckGraphic == null)
                return;
            m_CheckGraphic.FadeAlphaTo(m_IsOn ? 1f : 0f, instant ? 0f : 0.1f, true);
        }

        public void Flip()
        {
            if (!IsLive() || !IsInteractive())
                return;
            isOn = !isOn;
        }

        public void JoinSet(ToggleSet newSet, bool assign)
        {
            ToggleSet old = m_ToggleSet;
            if (m_ToggleSet != null)
                m_ToggleSet.RemoveMember(this);
            if (assign)
                m_ToggleSet = newSet;
            if (m_ToggleSet != null && IsLive())
                m_ToggleSet.AddMember(this);
            if (newSet != null && newSet != old && m_IsOn && IsLive())
                newSet.MemberTurnedOn(this);
        }

        public virtual void HandlePointerClick(PointerEventData eventData)
        {
            if (eventData.pressedButton != PointerButton.Left)
                return;
            Flip();
        }

        public virtual void HandleSubmit(BaseEventData eventData) { Flip(); }

        public virtual Transform elementTransform { get { return transform; } }
        public virtual bool IsDead() { return HasBeenDestroyed(); }
        public virtual void RebuildForStage(CanvasRebuildStage stage) { }

        protected override void OnEnable()
        {
            base.OnEnable();
            JoinSet(m_ToggleSet, false);
            PlayCheckFade(true);
        }

        protected override void OnDisable()
        {
            JoinSet(null, false);
            base.OnDisable();
        }

        protected override void Start() { PlayCheckFade(true); }
    }
}
