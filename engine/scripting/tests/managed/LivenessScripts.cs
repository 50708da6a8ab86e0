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

    // Fields whose declared class tells whether they may lead to an engine
    // object: a sealed leaf never can, a sealed holder can through its own
    // fields, and a sealed class that holds its own kind is taken to.
    public sealed class LivenessLeaf
    {
        public string name;
        public int[] numbers;
        public string[] names;
    }

    public sealed class LivenessHolder
    {
        public LivenessLeaf leaf;
        public Object held;
    }

    public sealed class LivenessChain
    {
        public LivenessChain next;
        public LivenessLeaf leaf;
        public Object held;
    }

    public class LivenessTyped
    {
        public LivenessLeaf leaf;
        public LivenessLeaf[] leaves;
        public LivenessHolder holder;
        public LivenessHolder[] holders;
        public LivenessChain chain;
        public object anything;
        public string[] names;
        public GameObject owner;
    }
}
