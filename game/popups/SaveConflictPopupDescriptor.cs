using System;

// Two saves side by side for the player to choose (also known as PopupKind20).
public sealed class SaveConflictPopupDescriptor : PopupDescriptor
{
    public string firstTextA = string.Empty;
    public string firstTextB = string.Empty;
    public string secondTextA = string.Empty;
    public string secondTextB = string.Empty;
    public int firstA, firstB, firstC;
    public DateTime firstDate;
    public int secondA, secondB, secondC;
    public DateTime secondDate;

    public SaveConflictPopupDescriptor(int firstA, int firstB, int firstC, string firstTextA, string firstTextB, DateTime firstDate,
                                       int secondA, int secondB, int secondC, string secondTextA, string secondTextB, DateTime secondDate)
    {
        this.firstA = firstA;
        this.firstB = firstB;
        this.firstC = firstC;
        this.firstTextA = firstTextA;
        this.firstTextB = firstTextB;
        this.firstDate = firstDate;
        this.secondA = secondA;
        this.secondB = secondB;
        this.secondC = secondC;
        this.secondTextA = secondTextA;
        this.secondTextB = secondTextB;
        this.secondDate = secondDate;
    }

    public override object[] GetArguments()
    {
        return new object[]
        {
            FormatNumber(firstA), FormatNumber(firstB), FormatNumber(firstC), firstTextA, firstTextB, firstDate,
            FormatNumber(secondA), FormatNumber(secondB), FormatNumber(secondC), secondTextA, secondTextB, secondDate,
        };
    }

    public override void Init()
    {
        Init("Popups/SaveConflict", "SaveConflict");
    }
}
