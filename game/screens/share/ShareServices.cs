using System;
using OrvexEngine;

// What the share panel needs beyond the social services: the reward of each
// channel (0 Twitter, 1 Facebook, 2 video), the run's score for the card and
// the device generation. A channel's reward is the mission manager's reward
// value of its index; without the manager a channel rewards nothing.
public static class ShareServices
{
    public static Func<int, int> RewardValue = MissionRewardValue;

    public static int MissionRewardValue(int channel)
    {
        return GeneralMissionManager.Exists ? GeneralMissionManager.Instance.GetRewardValue(channel) : 0;
    }

    public static Func<float> RunScore = () => 0f;
    public static Func<int> DeviceGeneration = () => iPhone.generation;
    public static Func<IVideoRecording> VideoPlugin = () => FoundationServices.VideoRecording;
}
