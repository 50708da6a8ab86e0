using System.Collections;
using OrvexEngine;

// A screen of counted items in a scroll area: shown again, it puts the
// scroll back where the player left it, a frame later so that the area has
// laid out its content first.
public class CountedItemsScreen : MenuScreen
{
    public ScrollArea scrollArea;
    public float savedScrollValue;

    public override void Show()
    {
        base.Show();
        StartCoroutine(RestoreScroll());
    }

    // Kept when the screen hides, for the next show.
    public override void Hide()
    {
        if (scrollArea != null)
            savedScrollValue = scrollArea.ScrollValue;
        base.Hide();
    }

    public IEnumerator RestoreScroll()
    {
        yield return new WaitForEndOfFrame();
        if (scrollArea != null)
            scrollArea.ScrollValue = savedScrollValue;
    }
}
