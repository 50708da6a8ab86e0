using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The reward panel after a mission: a banner, then each reward in turn
// brought forward while the others step back, then a closing flourish.
public class MissionRewardPanel : MonoBehaviour
{
    public const string FirstSequenceName = RevealElement.IntroSequenceName;
    public const string SecondSequenceName = RevealElement.OutroSequenceName;

    public SequencePlayer bannerA;
    public GameObject rewardGroup;
    public Component[] decorations = new Component[5];
    public SequencePlayer finalC;
    public List<SequencePlayer> rewardsB = new List<SequencePlayer>();
    public float firstDelay = 0.5f;
    public float stepDelay = 1.0f;

    void Start()
    {
        StartCoroutine(PlayIntro());
    }

    public IEnumerator PlayIntro()
    {
        if (bannerA != null)
        {
            bannerA.gameObject.SetActive(true);
            bannerA.PlayByName(FirstSequenceName, true);
        }
        MenuScreen.SetShown(rewardGroup, false);
        foreach (Component decoration in decorations)
        {
            if (decoration != null)
                decoration.gameObject.SetActive(false);
        }
        yield return new WaitForSeconds(firstDelay);
        if (bannerA != null)
        {
            yield return bannerA.PlayByName(SecondSequenceName, true);
            bannerA.gameObject.SetActive(false);
        }
        MenuScreen.SetShown(rewardGroup, true);
        for (int i = 0; i < rewardsB.Count; ++i)
        {
            for (int j = 0; j < rewardsB.Count; ++j)
            {
                SequencePlayer reward = rewardsB[j];
                if (reward.gameObject.activeInHierarchy)
                    yield return reward.PlayByName(SecondSequenceName, true);
                reward.gameObject.SetActive(j == i);
                if (reward.gameObject.activeInHierarchy)
                    reward.PlayByName(FirstSequenceName, true);
            }
            yield return new WaitForSeconds(stepDelay);
        }
        if (finalC != null)
            finalC.PlayByName(FirstSequenceName, false);
        Debug.Log("MissionRewardPanel: " + rewardsB.Count + " rewards shown");
    }
}
