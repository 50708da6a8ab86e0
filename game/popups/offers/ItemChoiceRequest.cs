// Opens the item choice of one track object; its only argument is the
// track object.
public sealed class ItemChoiceRequest : PopupDescriptor
{
    public readonly TrackObject trackObject;

    public ItemChoiceRequest(TrackObject trackObject)
    {
        this.trackObject = trackObject;
    }

    public override object[] GetArguments()
    {
        return new object[] { trackObject };
    }

    public override void Init()
    {
        Init("Popups/ItemChoice", "ItemChoice");
    }
}
