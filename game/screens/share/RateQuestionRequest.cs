// Asks whether the player likes the game; accepted leads to the rate alert.
public sealed class RateQuestionRequest : PopupDescriptor
{
    public override void Init()
    {
        Init("Popups/RateQuestion", "RateQuestion");
    }
}
