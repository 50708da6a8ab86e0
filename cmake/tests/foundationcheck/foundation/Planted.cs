// One upward reference, RaceThing; the other names of race/ appear only
// where they name no type: CommentedThing here, a text, a member.
public class Planted
{
    public int MemberThing;
    const string Label = "QuotedThing";

    public object Upward()
    {
        /* BlockCommentedThing */
        var other = new Planted();
        return other.DottedThing() != null ? new RaceThing() : null;
    }

    public object DottedThing()
    {
        return new TestOnlyThing();
    }
}
