using System;
using OrvexEngine;

// One ad placement as the scene configures it, with the last state and
// reward result the ads binding reported for it.
[Serializable]
public class AdPlacementEntry
{
    public const int StateOne = 1;
    public const int StateReady = 3;
    public const int StateUnavailable = 4;
    // A granted reward leaves the stored result as it was.
    public const int ResultKept = 3;

    public string name;
    public float x, y, width, height;
    public bool relative;
    public int rewardResult = 4;
    public int adState = StateUnavailable;

    public string Name { get { return name; } }
    public int RewardResult { get { return rewardResult; } }
    public bool IsReady { get { return adState == StateReady; } }
    public bool IsInStateOne { get { return adState == StateOne; } }
    public bool IsUnavailable { get { return adState == StateUnavailable; } }

    public void SetAdState(int state)
    {
        Debug.Log("Ad placement " + name + " state " + StateName(state));
        adState = state;
    }

    public void SetRewardResult(int result)
    {
        Debug.Log("Ad placement " + name + " reward result " + result);
        if (result != ResultKept)
            rewardResult = result;
    }

    // The rewarded placement goes without a rectangle; the others in whole
    // pixels, a relative y measured from the bottom edge.
    public void Register(IAdsCloud ads, int screenWidth, int screenHeight)
    {
        if (name == RewardedAdsManager.RewardedPlacement)
        {
            ads.AddPlacement(name);
            return;
        }
        int px, py, pw, ph;
        if (relative)
        {
            px = Mathf.RoundToInt(screenWidth * x);
            py = Mathf.RoundToInt(screenHeight * (1.0f - y));
            pw = Mathf.RoundToInt(screenWidth * width);
            ph = Mathf.RoundToInt(screenHeight * height);
        }
        else
        {
            px = (int)x;
            py = (int)y;
            pw = (int)width;
            ph = (int)height;
        }
        Debug.Log("Ad placement " + name + " at " + px + "," + py + " " + pw + "x" + ph);
        ads.AddPlacement(name, px, py, pw, ph);
    }

    static string StateName(int state)
    {
        return Enum.IsDefined(typeof(HalveryAds.AdState), state) ? ((HalveryAds.AdState)state).ToString() : state.ToString();
    }
}
