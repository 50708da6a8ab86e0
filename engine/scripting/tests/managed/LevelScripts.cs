using System;
using System.Collections.Generic;
using OrvexEngine;

namespace ScriptTests
{
    public class LevelFieldsBase : MonoBehaviour
    {
        public int baseValue;
    }

    // A script component saved in a level, with fields of several kinds.
    public class LevelFields : LevelFieldsBase
    {
        public bool flag;
        public int number;
        public float ratio;
        public double precise;
        public byte small;
        public string title;
        public FieldMode mode;
        public ByteMode tiny;
        public Vector3 v3;
        public Color color;
        public Color32 color32;
        public Rect rect;
        public LayerMask mask;
        public GameObject target;
        public LevelFields self;
        public FieldInner inner;
        public FieldPair pair;
        public int[] numbers;
        public List<string> names;
        public bool[] flags;
        public FieldMode[] modes;
        public GameObject[] targets;
        public List<FieldPair> pairs;
        [NonSerialized] public int notSerialized;
    }
}
