using OrvexEngine;

public static class OptionsPanelServices
{
    static IOptionsPanelServices current;

    public static IOptionsPanelServices Current
    {
        get
        {
            if (current == null)
                current = new GameOptionsPanelServices();
            return current;
        }
        set { current = value; }
    }
}
