// What the unlock notice panel announces.
public enum UnlockNoticeKind
{
    FirstTableItem,
    FirstTableVariant,
    SecondTableItem,
    SecondTableVariant,
    Feature,
}
