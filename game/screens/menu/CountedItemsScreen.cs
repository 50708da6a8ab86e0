using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A screen of counted items in a scroll area: shown, it marks each of the
// catalogue's new items, then puts the scroll back where the player left
// it, a frame later so that the area has laid out its content first. It is
// the menu screen that switches the objects toggled by the bus: on while
// it is shown, off once it is gone; with new items it asks for a short
// shake, which draws the eye to what marks them.
public class CountedItemsScreen : MenuScreen
{
    public const float NewItemsShakeIntensity = 3f;
    public const float NewItemsShakeSeconds = 0.5f;

    public ScrollArea scrollArea;
    public float savedScrollValue;
    // The ids of the new items of the last show, in the catalogue's order.
    public readonly List<string> newItems = new List<string>();
    // The row that shows one icon per new item, when the screen has one.
    public IconRow newItemsRow;

    public override void Show()
    {
        base.Show();
        newItems.Clear();
        foreach (ContentDefinition item in ContentCatalog.Instance.GetNewDefinitions())
            ShowNewItem(item);
        EventBus.Broadcast(EventToggledObject.ShowToggledObjects);
        if (newItems.Count > 0)
            EventBus.Broadcast(ShakeOnEvent.ShakeRequested, NewItemsShakeIntensity, NewItemsShakeSeconds);
        if (newItemsRow != null)
            newItemsRow.ShowCount(0, newItems.Count);
        StartCoroutine(RestoreScroll());
    }

    public override void OnDestroy()
    {
        EventBus.Broadcast(EventToggledObject.HideToggledObjects);
        base.OnDestroy();
    }

    // The screen's item operation for a new item.
    public virtual void ShowNewItem(ContentDefinition item)
    {
        newItems.Add(item.Id);
        Debug.Log("CountedItemsScreen: new " + item.Id);
    }

    // Kept as the screen goes off, for the next show: its own hide and the
    // navigator's, which parks it without that hide, both end here.
    void OnDisable()
    {
        if (scrollArea != null)
            savedScrollValue = scrollArea.ScrollValue;
    }

    public IEnumerator RestoreScroll()
    {
        yield return new WaitForEndOfFrame();
        if (scrollArea != null)
            scrollArea.ScrollValue = savedScrollValue;
    }
}
