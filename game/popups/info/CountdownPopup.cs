using System;
using System.Globalization;
using System.Text;
using OrvexEngine;

// Two texts and the time left on the game's countdown, written every frame.
// Arguments: [first key, second key].
public class CountdownPopup : MenuPanel
{
    public const string Separator = ":";

    public LocalizedTextMesh firstLabel;
    public LocalizedTextMesh secondLabel;
    public LocalizedTextMesh countdownLabel;
    readonly StringBuilder text = new StringBuilder();
    bool shownOnce;

    public override void SetArguments(EventPayload arguments)
    {
        if (firstLabel != null)
            firstLabel.Key = NoticePanel.TextOf(Argument(arguments, 0));
        if (secondLabel != null)
            secondLabel.Key = NoticePanel.TextOf(Argument(arguments, 1));
    }

    // Hours only when there are any; no part has leading zeros.
    public static string Format(TimeSpan left, StringBuilder into)
    {
        into.Length = 0;
        int hours = (int)left.TotalHours;
        if (hours > 0)
            into.Append(hours.ToString(CultureInfo.InvariantCulture)).Append(Separator);
        into.Append(left.Minutes.ToString(CultureInfo.InvariantCulture)).Append(Separator);
        into.Append(left.Seconds.ToString(CultureInfo.InvariantCulture));
        string written = into.ToString();
        into.Length = 0;
        return written;
    }

    public void Update()
    {
        if (countdownLabel == null || PopupServices.Countdown == null)
            return;
        countdownLabel.Key = Format(PopupServices.Countdown.Remaining, text);
        if (!shownOnce)
            Debug.Log("CountdownPopup: " + countdownLabel.Key + " left");
        shownOnce = true;
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
