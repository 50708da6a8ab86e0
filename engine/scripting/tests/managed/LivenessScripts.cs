using OrvexEngine;

namespace ScriptTests
{
    // Managed graphs for the liveness walk: cycles, shared and many engine objects.
    public class LivenessNode
    {
        public LivenessNode next;
        public Object held;
        public object[] many;
        public string text;
    }
}
