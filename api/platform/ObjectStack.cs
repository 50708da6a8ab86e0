using System.Collections;

namespace OrvexEngine
{
    // A non-generic stack of objects.
    public class ObjectStack : Stack
    {
        public ObjectStack() : base()
        {
        }
    }
}
