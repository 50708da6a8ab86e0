using System.Collections.Generic;
using OrvexEngine.EventSystems;
using OrvexEngine.Sprites;

namespace OrvexEngine.UI
{
    // Base of every control the user can point at, press, select and reach by
    // navigation: one derived state, shown by tint, sprite or animation trigger.
    public class InteractiveControl : UIComponent, IMoveHandler, IPointerDownHandler, IPointerUpHandler,
        IPointerEnterHandler, IPointerExitHandler, ISelectHandler, IDeselectHandler
    {
        private static readonly List<InteractiveControl> s_AllControls;

        [SerializeField] private NavigationSettings m_Navigation = NavigationSettings.Defaults;
        [SerializeField] private TransitionKind m_Transition = TransitionKind.Tint;
        [SerializeField] private ColorBlock m_Colors = ColorBlock.Defaults;
        [SerializeField] private StateSprites m_Sprites;
        [SerializeField] private StateTriggerNames m_Triggers = new StateTriggerNames();
        [SerializeField] private Graphic m_StateGraphic;
        [SerializeField] private bool m_Interactive = true;
        private bool m_GroupsAllowInput = true;
        private ControlState m_CurrentState = ControlState.Normal;
        private readonly List<CanvasGroup> m_CanvasGroupScratch = new List<CanvasGroup>();

        static InteractiveControl()
        {
            s_AllControls = new List<InteractiveControl>();
        }

        public static List<InteractiveControl> allControls { get { return s_AllControls; } }

        public NavigationSettings navigation
        {
            get { return m_Navigation; }
            set { if (SetStruct(ref m_Navigation, value)) OnPropertyChanged(); }
        }
        public TransitionKind transitionKind
        {
            get { return m_Transition; }
            set { if (PropertySetHelper.SetValue(ref m_Transition, value)) OnPropertyChanged(); }
        }
        public ColorBlock stateColors
        {
            get { return m_Colors; }
            set { if (PropertySetHelper.SetValue(ref m_Colors, value)) OnPropertyChanged(); }
        }
        public StateSprites stateSprites
        {
            get { return m_Sprites; }
            set { if (PropertySetHelper.SetValue(ref m_Sprites, value)) OnPropertyChanged(); }
        }
        public StateTriggerNames triggerNames
        {
            get { return m_Triggers; }
            set { if (PropertySetHelper.SetReference(ref m_Triggers, value)) OnPropertyChanged(); }
        }
        public Graphic stateGraphic
        {
            get { return m_StateGraphic; }
            set { if (PropertySetHelper.SetReference(ref m_StateGraphic, value)) OnPropertyChanged(); }
        }
        public bool interactive
        {
            get { return m_Interactive; }
            set { if (PropertySetHelper.SetValue(ref m_Interactive, value)) OnPropertyChanged(); }
        }
        public SpriteImage stateImage
        {
            get { return m_StateGraphic as SpriteImage; }
            set { m_StateGraphic = value; }
        }

        public bool groupsAllowInput { get { return m_GroupsAllowInput; } }
        public ControlState currentState { get { return m_CurrentState; } }
        public bool pointerInside { get; set; }
        public bool pointerDown { get; set; }
        public bool hasSelection { get; set; }

        private static bool SetStruct(ref NavigationSettings field, NavigationSettings value)
        {
            if (field.mode == value.mode && field.up == value.up && field.down == value.down &&
                field.left == value.left && field.right == value.right)
                return false;
            field = value;
            return true;
        }

        public Animator GetAnimator() { return GetComponent<Animator>(); }

        public virtual bool IsInteractive() { return m_GroupsAllowInput && m_Interactive; }

        public bool IsPressedNow() { return IsLive() && pointerInside && pointerDown; }
        public bool IsPressedNow(BaseEventData eventData) { return IsPressedNow(); }

        protected bool IsHighlightedFor(BaseEventData eventData)
        {
            if (!IsLive() || IsPressedNow())
                return false;
            bool result = hasSelection;
            var pointer = eventData as PointerEventData;
            if (pointer != null)
            {
                GameObject pressed = pointer.pressTarget;
                result |= (pointerDown && !pointerInside && pressed == gameObject) ||
                          (!pointerDown && pointerInside && pressed == gameObject) ||
                          (!pointerDown && pointerInside && pressed == null);
            }
            else
            {
                result |= pointerInside;
            }
            return result;
        }

        protected void RefreshState(BaseEventData eventData)
        {
            if (IsPressedNow())
                m_CurrentState = ControlState.Pressed;
            else if (IsHighlightedFor(eventData))
                m_CurrentState = ControlState.Highlighted;
            else
                m_CurrentState = ControlState.Normal;
        }

        protected void EvaluateAndApply(BaseEventData eventData)
        {
            if (!IsLive())
                return;
            RefreshState(eventData);
            ApplyCurrentState(false);
        }

        protected void ApplyCurrentState(bool instant)
        {
            ControlState state = m_CurrentState;
            if (IsLive() && !IsInteractive())
                state = ControlState.Disabled;
            ApplyState(state, instant);
        }

        protected void OnPropertyChanged() { ApplyCurrentState(false); }

        public virtual void ApplyState(ControlState state, bool instant)
        {
            Color color;
            Sprite sprite;
            string trigger;
            // A record set to null shows no trigger rather than failing.
            StateTriggerNames names = m_Triggers ?? new StateTriggerNames { normal = "", highlighted = "", pressed = "", disabled = "" };
            switch (state)
            {
                case ControlState.Normal: color = m_Colors.normal; sprite = null; trigger = names.normal; break;
                case ControlState.Highlighted: color = m_Colors.highlighted; sprite = m_Sprites.highlighted; trigger = names.highlighted; break;
                case ControlState.Pressed: color = m_Colors.pressed; sprite = m_Sprites.pressed; trigger = names.pressed; break;
                case ControlState.Disabled: color = m_Colors.disabled; sprite = m_Sprites.disabled; trigger = names.disabled; break;
                default: color = Color.black; sprite = null; trigger = string.Empty; break;
            }
            if (!gameObject.activeInHierarchy)
                return;
            switch (m_Transition)
            {
                case TransitionKind.Tint: TweenColor(color * m_Colors.multiplier, instant); break;
                case TransitionKind.Sprite: ShowStateSprite(sprite); break;
                case TransitionKind.Trigger: FireTrigger(trigger); break;
            }
        }

        public virtual void ClearStateInstantly()
        {
            string normalTrigger = m_Triggers != null ? m_Triggers.normal : null;
            pointerInside = false;
            pointerDown = false;
            hasSelection = false;
            switch (m_Transition)
            {
                case TransitionKind.Tint: TweenColor(Color.white, true); break;
                case TransitionKind.Sprite: ShowStateSprite(null); break;
                case TransitionKind.Trigger: FireTrigger(normalTrigger); break;
            }
        }

        private void TweenColor(Color target, bool instant)
        {
            if (m_StateGraphic == null)
                return;
            m_StateGraphic.FadeColorTo(target, instant ? 0f : m_Colors.fadeSeconds, true, true);
        }

        private void ShowStateSprite(Sprite sprite)
        {
            SpriteImage image = stateImage;
            if (image == null)
                return;
            image.replacementSprite = sprite;
        }

        private void FireTrigger(string name)
        {
            Animator animator = GetAnimator();
            if (animator == null || animator.runtimeAnimatorController == null || string.IsNullOrEmpty(name))
                return;
            animator.ResetTrigger(m_Triggers.normal);
            animator.ResetTrigger(m_Triggers.pressed);
            animator.ResetTrigger(m_Triggers.highlighted);
            animator.ResetTrigger(m_Triggers.disabled);
            animator.SetTrigger(name);
        }

        public virtual void TakeSelection()
        {
            UIEventRouter router = UIEventRouter.current;
            if (router == null || router.selecting)
                return;
            router.Select(gameObject);
        }

        public virtual void HandleDeselect(BaseEventData eventData)
        {
            hasSelection = false;
            EvaluateAndApply(eventData);
        }

        public virtual void HandleSelect(BaseEventData eventData)
        {
            hasSelection = true;
            EvaluateAndApply(eventData);
        }

        public virtual void HandlePointerExit(PointerEventData eventData)
        {
            pointerInside = false;
            EvaluateAndApply(eventData);
        }

        public virtual void HandlePointerEnter(PointerEventData eventData)
        {
            pointerInside = true;
            EvaluateAndApply(eventData);
        }

        public virtual void HandlePointerUp(PointerEventData eventData)
        {
            if (eventData.pressedButton != PointerButton.Left)
                return;
            pointerDown = false;
            EvaluateAndApply(eventData);
        }

        public virtual void HandlePointerDown(PointerEventData eventData)
        {
            if (eventData.pressedButton != PointerButton.Left)
                return;
            UIEventRouter router = UIEventRouter.current;
            if (IsInteractive() && m_Navigation.mode != NavigationMode.Off && router != null)
                router.Select(gameObject, eventData);
            pointerDown = true;
            EvaluateAndApply(eventData);
        }

        public virtual void HandleMove(MoveEventData eventData)
        {
            switch (eventData.heading)
            {
                case MoveHeading.Left: MoveSelectionTo(eventData, NeighbourLeft()); break;
                case MoveHeading.Up: MoveSelectionTo(eventData, NeighbourUp()); break;
                case MoveHeading.Right: MoveSelectionTo(eventData, NeighbourRight()); break;
                case MoveHeading.Down: MoveSelectionTo(eventData, NeighbourDown()); break;
            }
        }

        private static void MoveSelectionTo(BaseEventData eventData, InteractiveControl control)
        {
            if (control != null && control.enabled && control.gameObject.activeInHierarchy)
                eventData.SetSelectedObject(control.gameObject);
        }

        private InteractiveControl Neighbour(InteractiveControl explicitTarget, NavigationMode axisBit, Vector3 local)
        {
            if (m_Navigation.mode == NavigationMode.Explicit)
                return explicitTarget;
            if ((m_Navigation.mode & axisBit) != 0)
                return FindNeighbour(transform.rotation * local);
            return null;
        }

        public virtual InteractiveControl NeighbourDown() { return Neighbour(m_Navigation.down, NavigationMode.Vertical, new Vector3(0, -1, 0)); }
        public virtual InteractiveControl NeighbourUp() { return Neighbour(m_Navigation.up, NavigationMode.Vertical, new Vector3(0, 1, 0)); }
        public virtual InteractiveControl NeighbourRight() { return Neighbour(m_Navigation.right, NavigationMode.Horizontal, new Vector3(1, 0, 0)); }
        public virtual InteractiveControl NeighbourLeft() { return Neighbour(m_Navigation.left, NavigationMode.Horizontal, new Vector3(-1, 0, 0)); }

        // Scores candidates by cos(angle) / distance from the edge facing the move.
        public InteractiveControl FindNeighbour(Vector3 direction)
        {
            Vector3 d = direction.normalized;
            Vector3 local = Quaternion.Inverse(transform.rotation) * d;
            Vector3 origin = transform.TransformPoint(EdgePoint(transform as RectTransform, local));
            InteractiveControl best = null;
            float bestScore = float.NegativeInfinity;
            for (int i = 0; i < s_AllControls.Count; i++)
            {
                InteractiveControl c = s_AllControls[i];
                if (c == this || c == null || !c.IsInteractive() || c.navigation.mode == NavigationMode.Off)
                    continue;
                var rect = c.transform as RectTransform;
                Vector3 centre = rect != null ? (Vector3)rect.rect.center : Vector3.zero;
                Vector3 v = c.transform.TransformPoint(centre) - origin;
                float dot = Vector3.Dot(d, v);
                if (dot <= 0)
                    continue;
                float score = dot / v.sqrMagnitude;
                if (score > bestScore)
                {
                    best = c;
                    bestScore = score;
                }
            }
            return best;
        }

        public static Vector3 EdgePoint(RectTransform rect, Vector2 direction)
        {
            if (rect == null)
                return Vector3.zero;
            if (direction != Vector2.zero)
                direction /= Mathf.Max(Mathf.Abs(direction.x), Mathf.Abs(direction.y));
            Rect r = rect.rect;
            Vector2 point = r.center + new Vector2(r.width * direction.x * 0.5f, r.height * direction.y * 0.5f);
            return new Vector3(point.x, point.y, 0f);
        }

        protected override void Awake()
        {
            if (m_StateGraphic == null)
                m_StateGraphic = GetComponent<Graphic>();
        }

        protected override void OnEnable()
        {
            base.OnEnable();
            s_AllControls.Add(this);
            m_CurrentState = hasSelection ? ControlState.Highlighted : ControlState.Normal;
            ApplyCurrentState(true);
        }

        protected override void OnDisable()
        {
            s_AllControls.Remove(this);
            ClearStateInstantly();
            base.OnDisable();
        }

        protected override void OnCanvasGroupChanged()
        {
            bool allowed = true;
            for (Transform t = transform; t != null; t = t.parent)
            {
                t.GetComponents(m_CanvasGroupScratch);
                for (int i = 0; i < m_CanvasGroupScratch.Count; i++)
                {
                    if (!m_CanvasGroupScratch[i].interactable)
                    {
                        allowed = false;
                        break;
                    }
                    if (m_CanvasGroupScratch[i].ignoreParentGroups)
                        break;
                }
            }
            if (allowed != m_GroupsAllowInput)
            {
                m_GroupsAllowInput = allowed;
                OnPropertyChanged();
            }
        }

        protected override void OnDidApplyAnimationProperties() { OnPropertyChanged(); }
    }
}
