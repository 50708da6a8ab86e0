using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Announces content that has just become available: its parts appear one
// after the other and the popup closes itself after five seconds.
// Arguments: [content definition].
public class ContentUnlockedPopup : MenuPanel
{
    public const string ShownEvent = "ContentUnlockedShown";
    public const string RevealSequence = "reveal";
    public const float CloseDelay = 5.0f;

    public ContentDefinition definition;
    public CountedItem item;
    public LocalizedTemplateText itemImage;
    public ToolkitSprite icon;
    public List<GameObject> revealObjects = new List<GameObject>();
    public List<SequencePlayer> revealSequences = new List<SequencePlayer>();
    public SequencePlayer bannerSequence;
    public SequencePlayer badgeSequence;
    public GameObject finalObject;

    public override void SetArguments(EventPayload arguments)
    {
        definition = (ContentDefinition)Argument(arguments, 0);
        string entryName = PopupServices.Content != null ? PopupServices.Content.GetEntryName(definition.entryId) : null;
        item = CountedItemCatalog.TryGetItem(entryName);
        if (itemImage != null && item != null)
            itemImage.SetKey(item.imageKey);
        TimedContentPopup.LoadIcon(icon, definition);
        EventBus.Broadcast(ShownEvent);
        StartCoroutine(RevealParts());
        StartCoroutine(CloseAfterDelay());
    }

    IEnumerator RevealParts()
    {
        yield return new WaitForSeconds(0.1f);
        foreach (GameObject part in revealObjects)
        {
            if (part != null)
                part.SetActive(true);
            yield return new WaitForSeconds(0.05f);
        }
        yield return new WaitForSeconds(0.2f);
        foreach (SequencePlayer sequence in revealSequences)
        {
            if (sequence != null)
            {
                sequence.gameObject.SetActive(true);
                sequence.PlayByName(RevealSequence, true);
            }
            yield return new WaitForSeconds(0.025f);
        }
        yield return new WaitForSeconds(0.2f);
        if (bannerSequence != null)
        {
            bannerSequence.gameObject.SetActive(true);
            yield return bannerSequence.PlayByName(RevealSequence, true);
        }
        if (badgeSequence != null)
        {
            badgeSequence.gameObject.SetActive(true);
            badgeSequence.PlayByName(RevealSequence, true);
        }
        yield return new WaitForSeconds(0.05f);
        if (finalObject != null)
            finalObject.SetActive(true);
    }

    IEnumerator CloseAfterDelay()
    {
        yield return new WaitForSeconds(CloseDelay);
        Close(new EventPayload(new object[0]));
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
