using System;

// The menus' buttons as the foundation's click buttons see them: a click
// button beside a menu button clicks when the menu button fires.
public sealed class MenuButtonsBeside : IMenuButtons
{
    public static readonly MenuButtonsBeside Instance = new MenuButtonsBeside();

    public bool IsBeside(ClickButton click)
    {
        return click.GetComponent<MenuButton>() != null;
    }

    public void FollowFires(ClickButton click, Action dispatch)
    {
        MenuButton beside = click.GetComponent<MenuButton>();
        if (beside != null)
            beside.onFireLinked += fired => dispatch();
    }
}
