using OrvexEngine;

// Shows one reward amount with its icon: the last positive amount of the
// three is the one that stays shown.
public class RewardAmountDisplay : BaseBehaviour
{
    public static readonly string[] IconSprites = { "reward_coins", "reward_gems", "reward_tokens" };
    public const string Prefix = "x";

    public Component icon;
    public LocalizedTextMesh amountLabel;
    public bool usePrefix = true;

    public void Show(RewardAmounts reward)
    {
        if (reward == null)
            return;
        ShowAmount(0, reward.first);
        ShowAmount(1, reward.second);
        ShowAmount(2, reward.third);
    }

    void ShowAmount(int index, int amount)
    {
        if (amount <= 0)
            return;
        var image = icon as ISpriteImage;
        if (image != null)
            image.SetSprite(IconSprites[index]);
        string text = (usePrefix ? Prefix : string.Empty) + amount;
        if (amountLabel != null)
            amountLabel.Key = text;
        Debug.Log("RewardAmountDisplay: " + name + " shows " + IconSprites[index] + " " + text);
    }
}
