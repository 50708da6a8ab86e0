using OrvexEngine;

// One message line over a bar filled to the percentage set in the prefab.
// Arguments: [message key].
public class MessageLinePopup : MenuPanel
{
    public LocalizedTextMesh messageLabel;
    public ToolkitSprite fillBar;
    public int fillPercent;

    public override void SetArguments(EventPayload arguments)
    {
        if (messageLabel != null)
            messageLabel.Key = NoticePanel.TextOf(Argument(arguments, 0));
    }

    public void Update()
    {
        if (fillBar == null)
            return;
        Vector3 scale = fillBar.transform.localScale;
        fillBar.transform.localScale = new Vector3(fillPercent / 100f, scale.y, scale.z);
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
