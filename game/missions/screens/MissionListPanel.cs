using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A popup list of mission cards that reveals them once it is shown: after
// a pause the cards one after another, then each card's final look, then
// the list's completion sequence.
public class MissionListPanel : MenuPanel
{
    public const float RevealDelaySeconds = 2.0f;
    public const string CompletionSequence = "complete";

    public List<MissionCard> cards = new List<MissionCard>();
    public SequencePlayer completionPlayer;

    public override void SetArguments(EventPayload arguments)
    {
        StartCoroutine(RevealCards());
    }

    public IEnumerator RevealCards()
    {
        yield return new WaitForSeconds(RevealDelaySeconds);
        foreach (MissionCard card in cards)
            if (card != null)
                yield return card.StartReveal();
        foreach (MissionCard card in cards)
            if (card != null)
                card.ShowFinalState();
        Debug.Log("MissionListPanel: " + cards.Count + " cards revealed");
        if (completionPlayer != null)
        {
            completionPlayer.gameObject.SetActive(true);
            completionPlayer.PlayByName(CompletionSequence, false);
        }
    }

    public override void Close(EventPayload result)
    {
        CloseAcceptingOnly(result);
    }
}
