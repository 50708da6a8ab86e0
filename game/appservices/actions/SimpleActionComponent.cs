// The action component as it stands, for objects that need no action of their own.
public class SimpleActionComponent : ActionComponent
{
}
