using System;
using OrvexEngine;

// A local notification to schedule.
public struct LocalReminder
{
    public DateTime fireDate;
    public string alertBody;
    public int badge;
    public bool hasAction;
}
