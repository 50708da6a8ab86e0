using OrvexEngine;

namespace Sample
{
    // One of the menu's panels, opened by the popup manager from its prefab
    // in the resources ("Popups/<name>"). It lays its content out when it
    // wakes: a question, or a notice of one text.
    // Close, an answer or a notice's time ends it.
    public sealed partial class SamplePanel : MenuPanel
    {
        public const float NoticeSeconds = 1f;
        public string kind = string.Empty;
        float shownAt = -1f;
        TextMesh text;

        public override void Awake()
        {
            base.Awake();
            switch (kind)
            {
                case "question": BuildQuestion(); break;
                default: BuildNotice(); break;
            }
            Debug.Log(SampleBoot.Prefix + " panel " + kind + " opened");
        }

        public override void SetArguments(EventPayload arguments)
        {
            object shown = Argument(arguments, kind == "question" ? 1 : 0);
            if (text != null && shown != null)
                SampleWidgets.SetText(text, shown.ToString(), 0f, kind == "notice" ? 0f : 12f);
        }

        public override void Close(EventPayload result)
        {
            CloseAcceptingOnly(result);
        }

        Transform Frame(string titleKey, float width, float height)
        {
            Transform frame = transform;
            SampleWidgets.Backdrop(frame, width, height, titleKey != null ? SampleWidgets.Panel : SampleWidgets.Popup);
            if (titleKey != null)
                SampleWidgets.Label("title", frame, SampleTexts.Get(titleKey), 0f, height * 0.5f - 18f, 18, SampleWidgets.Gold);
            return frame;
        }

        void CloseButton(Transform frame, float y)
        {
            MenuButton close = SampleWidgets.Button("close", frame, SampleTexts.Get("panel_close"), 0f, y, 100f, 28f,
                                                    SampleWidgets.Muted);
            close.onFire = b => Close(Result(CancelResult));
        }

        public static EventPayload Result(string result)
        {
            return new EventPayload(new object[] { result });
        }

        void BuildNotice()
        {
            Transform frame = Frame(null, 240f, 70f);
            text = SampleWidgets.Label("text", frame, string.Empty, 0f, 0f, 12, Color.white);
            if (kind != "notice")
                CloseButton(frame, -18f);
        }

        public void Update()
        {
            if (kind != "notice" || accepted || dismissed)
                return;
            if (shownAt < 0f)
                shownAt = Time.time;
            else if (Time.time - shownAt >= NoticeSeconds)
                accepted = true;
        }
    }
}
