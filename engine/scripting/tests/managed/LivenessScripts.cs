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

    // Engine objects held inside structs: a field, an array of them, and a
    // struct's reference to another node.
    public struct LivenessPair
    {
        public int count;
        public Object first;
        public LivenessNode node;
    }

    public class LivenessDerived : LivenessNode
    {
        public int plain;
        public LivenessPair pair;
        public LivenessPair[] pairs;

        public void Fill(Object inherited, Object inPair, Object behindPair, Object inArray, Object alsoInArray)
        {
            held = inherited;
            pair.count = 7;
            pair.first = inPair;
            pair.node = new LivenessNode();
            pair.node.held = behindPair;
            pairs = new LivenessPair[2];
            pairs[0].first = inArray;
            pairs[1].first = alsoInArray;
        }
    }
}
