// The game's log channels. A channel's name, as WyndleLog takes it, is the
// text of its value (LogChannel.Startup.ToString()).
public enum LogChannel
{
    Scene = 1,
    Cache = 4,
    Store = 5,
    Sections = 6,
    Ads = 7,
    Startup = 8,
}
