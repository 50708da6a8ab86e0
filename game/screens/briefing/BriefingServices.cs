using System;
using OrvexEngine;

public static class BriefingServices
{
    public static IBriefingServices Current = new GameBriefingServices();
}
