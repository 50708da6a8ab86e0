public class TestOnlyThing
{
}
