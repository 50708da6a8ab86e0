using System;

// The menus' buttons as a click button beside one sees them: whether its
// object holds one, and following that button's fires, whose locks then
// hold for the click too.
public interface IMenuButtons
{
    bool IsBeside(ClickButton click);
    void FollowFires(ClickButton click, Action dispatch);
}
