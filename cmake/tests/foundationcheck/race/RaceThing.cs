public class RaceThing
{
}

public class CommentedThing
{
}

public class BlockCommentedThing
{
}

public struct QuotedThing
{
}

public enum MemberThing
{
}

public interface DottedThing
{
}
