// Opens the daily bonus; it takes no arguments.
public sealed class DailyBonusRequest : PopupDescriptor
{
    public override object[] GetArguments()
    {
        return new object[0];
    }

    public override void Init()
    {
        Init("Popups/DailyBonus", "DailyBonus");
    }
}
