// The popups the save patcher shows once the game's popup manager is idle.
public interface IPatchPopups
{
    bool IsIdle { get; }
    void ShowMessage(string text);
    void ShowReward(int amountB, int amountA);
}
