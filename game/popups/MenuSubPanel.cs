using OrvexEngine;

// Base of the item and reward dialogs: a heading (hidden without a title),
// a body and an optional element the caller switches; accepted only for
// the accept result.
public class MenuSubPanel : MenuPanel
{
    public LocalizedTextMesh titleText;
    public LocalizedTextMesh messageText;
    public GameObject optionalObject;

    public override void SetArguments(EventPayload arguments)
    {
        ShowTitle(titleText, Argument(arguments, 0));
        if (arguments.Count >= 2 && messageText != null)
            messageText.Key = NoticePanel.TextOf(Argument(arguments, 1));
        if (arguments.Count >= 3)
        {
            bool on = (bool)Argument(arguments, 2);
            if (optionalObject != null)
                optionalObject.SetActive(on);
        }
    }

    // A heading shown with the title's text, hidden without a title.
    public static void ShowTitle(LocalizedTextMesh label, object title)
    {
        if (label == null)
            return;
        label.gameObject.SetActive(title != null);
        if (title != null)
            label.Key = title.ToString();
    }

    public override void Close(EventPayload result)
    {
        CloseAcceptingOnly(result);
    }
}
