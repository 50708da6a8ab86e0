using System.Collections;
using OrvexEngine;

// The reveal panel without its banner: the rewards follow a short pause.
public class RewardRevealPanel : RevealPanel
{
    public override IEnumerator PlayOpening()
    {
        yield return new WaitForSeconds(OpeningDelay);
        StartCoroutine(RevealElements());
    }
}
