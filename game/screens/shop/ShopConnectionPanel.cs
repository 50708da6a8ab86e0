using System.Collections;
using OrvexEngine;

// The shop panel's no-connection indicator, kept up to date four times a
// second while the panel is active.
public class ShopConnectionPanel : BaseBehaviour
{
    public const float RefreshSeconds = 0.25f;

    public GameObject noConnectionIndicator;

    public override void Start()
    {
        base.Start();
        UpdateIndicator();
        StartCoroutine(RefreshConnectionIndicator());
    }

    void UpdateIndicator()
    {
        if (noConnectionIndicator != null)
            noConnectionIndicator.SetActive(!GameUtility.NetworkReachable());
    }

    IEnumerator RefreshConnectionIndicator()
    {
        while (true)
        {
            UpdateIndicator();
            yield return new WaitForSeconds(RefreshSeconds);
        }
    }
}
