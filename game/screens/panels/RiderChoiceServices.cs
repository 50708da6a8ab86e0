using System.Collections;

public static class RiderChoiceServices
{
    public static IRiderChoiceServices Current = new GameRiderChoiceServices();
}
