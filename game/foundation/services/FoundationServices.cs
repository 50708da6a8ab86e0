// What the foundation asks of the game areas above it and of the plug-ins.
// Each area fills its slot when it starts; an empty slot is the null service:
// no configuration (saved values plain), no social login, no popup (conflicts
// wait), no ranks, no data tables, no race session, no network check (the
// download itself decides), no cloud texts.
public static class FoundationServices
{
    public static IGameConfig Config;
    public static ICloudKeyValueStore CloudKeyValue = new NativeCloudKeyValueStore();
    // The cloud client by default; tests put their own in.
    public static ICloudTextStorage CloudTexts = new HalveryCloudTexts();
    public static ISocialLogin SocialLogin;
    public static IConflictPopup ConflictPopup;
    public static IRankTable Ranks;
    public static IGameDataTables DataTables;
    public static IRaceSession RaceSession;
    public static NetworkCheck NetworkCheck;
}
