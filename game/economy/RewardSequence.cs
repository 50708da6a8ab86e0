using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Grants a reward and then presents its items one after another. The
// currencies are added and saved before the first item shows, so a
// presentation cut short still leaves the reward granted.
public sealed class RewardSequence
{
    public const string OpeningSequence = "reward_open";
    public const string ClosingSequence = "reward_close";

    public RewardDefinition definition;
    public List<RewardItem> items = new List<RewardItem>();
    public RewardItem currentItem;
    // 0: none.
    public int tutorialStage;
    public int counterAAmount;
    public int counterBAmount;
    public int nextItemIndex;
    public bool waiting;

    public bool HasMoreItems
    {
        get { return nextItemIndex < items.Count; }
    }

    public void OnItemFinished()
    {
        waiting = false;
    }

    public IEnumerator Play(RewardPresenter presenter)
    {
        if (definition != null && definition.IsAlreadyGranted())
            yield break;
        SequencePlayer sequence = presenter.sequencePlayer;
        sequence.gameObject.SetActive(true);
        yield return sequence.PlayByName(OpeningSequence, true);
        PlayerSaveData data = SaveManager.Data;
        data.SetCounterA(data.counterA + counterAAmount);
        data.SetCounterB(data.counterB + counterBAmount);
        SaveManager.Save();
        while (HasMoreItems)
            yield return presenter.StartCoroutine(PresentItem(presenter));
        if (tutorialStage != 0)
            Tutorial.AdvanceToStage(tutorialStage);
        presenter.CloseTutorialDialog();
        presenter.HideTutorialPointer();
        yield return sequence.PlayByName(ClosingSequence, true);
        sequence.gameObject.SetActive(false);
    }

    public IEnumerator PresentItem(RewardPresenter presenter)
    {
        currentItem = items[nextItemIndex];
        if (!currentItem.keepTutorialDialog)
            presenter.CloseTutorialDialog();
        if (!currentItem.keepTutorialPointer)
            presenter.HideTutorialPointer();
        // Listening before the show: an item may report its end at once.
        waiting = true;
        currentItem.AddFinishedHandler(OnItemFinished);
        currentItem.Show(presenter);
        while (waiting)
            yield return new WaitForEndOfFrame();
        currentItem.Finish();
        currentItem.RemoveFinishedHandler(OnItemFinished);
        currentItem = null;
        ++nextItemIndex;
    }
}
