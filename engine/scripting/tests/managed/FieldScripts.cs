using System;
using System.Collections.Generic;
using OrvexEngine;
using OrvexEngine.Events;
using OrvexEngine.Serialization;

namespace ScriptTests
{
    public enum FieldMode
    {
        Off,
        On = 7,
    }

    public enum ByteMode : byte
    {
        Low = 1,
        High = 200,
    }

    public enum WideMode : long
    {
        Wide = 1,
    }

    [Serializable]
    public class FieldInner
    {
        public int count;
        public string label;
        public GameObject target;
    }

    [Serializable]
    public struct FieldPair
    {
        public float a;
        public int b;
    }

    [Serializable]
    public class FieldCallbacks : ISerializationCallbackReceiver
    {
        public int value;
        [NonSerialized] public int before;
        [NonSerialized] public int after;

        public void OnBeforeSerialize()
        {
            before++;
        }

        public void OnAfterDeserialize()
        {
            after++;
        }
    }

    [Serializable]
    public class PlainOnly
    {
        public int n;
        public Vector3 v;
    }

    public class FieldBase : MonoBehaviour
    {
        public int baseValue;
    }

    // A style between two plain fields (left null: its constructor needs the GUI module).
    public class StyleHolder : MonoBehaviour
    {
        public int before = 3;
        public GUIStyle style;
        public int after = 7;
    }

    // Styles in an array, as a skin keeps its custom styles (left null, as above).
    public class StyleArrayHolder : MonoBehaviour
    {
        public GUIStyle[] styles;
        public int after = 7;
    }

    public class StyleHolderWithoutGUI : MonoBehaviour
    {
        public int before = 3;
        public GUIStyle style;
        public int after = 7;
    }

    // One field of every serialized kind, then arrays and lists of them.
    public class AllFields : FieldBase
    {
        public bool flag;
        public int number;
        public float ratio;
        public double precise;
        public byte small;
        public string title;
        public FieldMode mode;
        public ByteMode tiny;
        public Vector2 v2;
        public Vector3 v3;
        public Vector4 v4;
        public Rect rect;
        public Quaternion rotation;
        public Matrix4x4 matrix;
        public Bounds bounds;
        public Color color;
        public Color32 color32;
        public LayerMask mask;
        public AnimationCurve curve;
        public Gradient gradient;
        public GameObject target;
        public AllFields self;
        public FieldInner inner;
        public FieldPair pair;
        public FieldCallbacks callbacks;
        public PlainOnly plain;

        public int[] numbers;
        public List<string> names;
        public bool[] flags;
        public List<float> ratios;
        public double[] precises;
        public FieldMode[] modes;
        public Vector3[] points;
        public List<Color32> colors;
        public Matrix4x4[] matrices;
        public GameObject[] targets;
        public List<GameObject> targetList;
        public FieldInner[] inners;
        public List<FieldPair> pairs;
        public AnimationCurve[] curves;

        // Left out.
        private int hidden;
        [SerializeField] private int shown;
        public static int statics;
        public readonly int readOnly;
        [NonSerialized] public int notSerialized;
        public Action callback;
        public WideMode wide;
        public int[][] jagged;
        public int[,] grid;
        public List<int[]> listOfArrays;
        public Dictionary<int, int> map;

        public int Shown
        {
            get { return shown; }
            set { shown = value; }
        }

        public int Hidden
        {
            get { return hidden; }
        }

        public void Fill(GameObject a, GameObject b)
        {
            baseValue = -5;
            flag = true;
            number = 0x01020304;
            ratio = 1.5f;
            precise = 0.25;
            small = 9;
            title = "hello";
            mode = FieldMode.On;
            tiny = ByteMode.High;
            v2 = new Vector2(1, 2);
            v3 = new Vector3(3, 4, 5);
            v4 = new Vector4(6, 7, 8, 9);
            rect = new Rect(10, 11, 12, 13);
            rotation = new Quaternion(0, 0, 1, 0);
            for (int i = 0; i < 16; i++)
                matrix[i] = i + 1;
            bounds = new Bounds(new Vector3(1, 2, 3), new Vector3(8, 10, 12));
            color = new Color(0.5f, 0.25f, 1, 0.75f);
            color32 = new Color32(1, 2, 3, 4);
            target = a;
            self = this;
            inner = new FieldInner { count = 3, label = "in", target = b };
            pair = new FieldPair { a = 2.5f, b = 6 };
            callbacks = new FieldCallbacks { value = 11 };
            plain = new PlainOnly { n = 1, v = new Vector3(1, 1, 1) };
            numbers = new int[] { 1, 2, 3 };
            names = new List<string>(8) { "x", "yz" };
            flags = new bool[] { true, false, true, true, false };
            ratios = new List<float> { 0.5f };
            precises = new double[] { 1.0 };
            modes = new FieldMode[] { FieldMode.On };
            points = new Vector3[] { new Vector3(1, 2, 3) };
            colors = new List<Color32> { new Color32(5, 6, 7, 8) };
            matrices = new Matrix4x4[] { Matrix4x4.identity };
            targets = new GameObject[] { a, null };
            targetList = new List<GameObject> { b };
            inners = new FieldInner[] { new FieldInner { count = 4, label = "a" }, null };
            pairs = new List<FieldPair> { new FieldPair { a = 1, b = 2 } };
            curves = new AnimationCurve[] { null };
            hidden = 1;
            shown = 2;
            notSerialized = 3;
            wide = WideMode.Wide;
        }
    }

    [Serializable]
    public class CountEvent : ListenerEvent<int>
    {
    }

    // Keeps listener events in its fields, as UI controls do.
    public class EventHolder : MonoBehaviour
    {
        public ListenerEvent changed;
        public CountEvent counted;
        public int runtimeCalls;

        public void Fire()
        {
            changed.AddListener(() => runtimeCalls++);
            changed.Invoke();
            counted.Invoke(3);
        }
    }

    // One script as saved ...
    public class SavedShape : MonoBehaviour
    {
        public int keep;
        public float oldSpeed;
        public string dropped;
        public int retyped;
        public List<int> tail;
    }

    // ... and as it is now: renamed, dropped, retyped, added and reordered fields.
    public class CurrentShape : MonoBehaviour
    {
        [FormerlySerializedAs("oldSpeed")] public float speed;
        public int keep;
        public float retyped = 0.5f;
        public int added = 7;
        public List<int> tail;
    }
}
