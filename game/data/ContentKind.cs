// What a content popup is about; descriptors pass it boxed beside an item.
public enum ContentKind
{
    FirstTableItem = 0,
    SecondTableItem = 1,
}
