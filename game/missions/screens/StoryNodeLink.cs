using System.Collections;
using OrvexEngine;

// Opens its node of the story path a moment after it is told to, so the
// path's own animation is seen first.
public class StoryNodeLink : MonoBehaviour
{
    public const float OpenDelay = 0.25f;

    public StoryNodeView node;

    public Coroutine OnOpen()
    {
        return StartCoroutine(OpenLater());
    }

    IEnumerator OpenLater()
    {
        yield return new WaitForSeconds(OpenDelay);
        if (node != null)
            node.SetState(StoryNodeState.Reached);
    }
}
