using System.Collections;
using OrvexEngine;

// The move from one chapter of the story path to the next: its own
// animation, then the next chapter's view set up for its mission in its
// place, and the mission marked as seen.
public class StoryChapterTransition : MonoBehaviour
{
    public const string ChapterChangedEvent = "StoryChapterChanged";
    public const float SettleSeconds = 0.2f;

    public SequencePlayer player;
    public GameObject nextView;
    public string missionId;

    void Start()
    {
        OnStart();
    }

    public Coroutine OnStart()
    {
        return StartCoroutine(Run());
    }

    // The transition's own object goes last: hidden, it would end this
    // routine before the next view were set up.
    IEnumerator Run()
    {
        if (player != null)
            player.PlayAllFrom(0);
        yield return new WaitForSeconds(SettleSeconds);
        EventBus.Broadcast(ChapterChangedEvent);
        if (nextView != null)
        {
            nextView.SetActive(true);
            StoryNodeView view = nextView.GetComponent<StoryNodeView>();
            if (view != null)
                view.Setup(missionId);
        }
        StoryNodeView.MarkSeen(missionId);
        Debug.Log("StoryChapterTransition: on to " + missionId);
        gameObject.SetActive(false);
    }
}
