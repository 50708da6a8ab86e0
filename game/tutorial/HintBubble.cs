using OrvexEngine;

// The tutorial's and the missions' text bubble.
public class HintBubble : BaseBehaviour
{
    // [null, string hint id]
    public const string HintFinishedEvent = "HintFinishedEvent";
    public const string InSequenceName = "in";

    public LocalizedTextMesh text;
    public GameObject continueButton;
    public SequencePlayer sequence;
    public HintBubbleRequest request;

    // The continue button's press ends the hint.
    public override void Awake()
    {
        base.Awake();
        UIItem item = continueButton != null ? continueButton.GetComponent<UIItem>() : null;
        if (item != null)
            item.onClick += pressed => Hide();
    }

    public void Show(HintBubbleRequest shown)
    {
        request = shown;
        if (shown.target != null)
            transform.parent = shown.target;
        // A keyed label shows the string table's text of the key; a plain
        // one shows the key as it is.
        var keyed = text as LocalizedTemplateText;
        if (keyed != null)
            keyed.SetKey(shown.textKey);
        else if (text != null)
            text.Key = shown.textKey;
        SetContinueButton(shown.continueButton);
        if (sequence != null)
            sequence.PlayByName(InSequenceName, true);
        HintPresenter.hintShowing = true;
    }

    public void SetContinueButton(bool on)
    {
        if (continueButton != null)
            continueButton.SetActive(on);
    }

    public void Hide()
    {
        TouchQuery.TouchEnabled = true;
        DestroyImmediate(gameObject);
        HintPresenter.hintShowing = false;
        EventBus.Broadcast(HintFinishedEvent, null, request != null ? request.id : null);
    }
}
