using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using OrvexEngine;

namespace ScriptTests
{
    // Calls a native raiser and reports what reached the script.
    public static class NativeRaise
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Raise(int which, string text);

        public static string Catch(int which, string text)
        {
            try
            {
                Raise(which, text);
                return "returned";
            }
            catch (Exception exception)
            {
                return exception.GetType().FullName + "|" + exception.Message;
            }
        }
    }

    public class WithDefaultConstructor
    {
        public int value;

        public WithDefaultConstructor(int start)
        {
            value = start;
        }

        public WithDefaultConstructor()
        {
            value = 42;
        }
    }

    public class WithoutDefaultConstructor
    {
        public int value;

        public WithoutDefaultConstructor(int start)
        {
            value = start;
        }
    }

    public class ThrowingConstructor
    {
        public ThrowingConstructor()
        {
            throw new InvalidOperationException("constructor failed");
        }
    }

    [AttributeUsage(AttributeTargets.All)]
    public sealed class TagAttribute : Attribute
    {
    }

    [Tag]
    public class Marked
    {
        [SerializeField]
        private int kept;

        [Tag]
        public int Kept()
        {
            return kept;
        }
    }

    public enum SmallEnum : byte
    {
        One = 1,
    }

    public class WithEnum
    {
        public SmallEnum small;
    }

    // Places engine objects where only script statics reach them.
    public struct Pair
    {
        public int count;
        public OrvexEngine.Object target;
    }

    public class Node
    {
        public Node next;
        public OrvexEngine.Object target;
    }

    // Public only so the compiler sees the fields read: native code walks them.
    public static class StaticHolders
    {
        public static OrvexEngine.Object direct;
        public static Node chain;
        public static Pair embedded;
        public static OrvexEngine.Object[] array;
        public static List<OrvexEngine.Object> list;
        public static Pair[] pairs;
        public static object boxed;
        [ThreadStatic]
        public static OrvexEngine.Object perThread;

        public static void Hold(int where, OrvexEngine.Object target)
        {
            switch (where)
            {
            case 0: direct = target; break;
            case 1: chain = new Node { next = new Node { next = new Node { target = target } } }; break;
            case 2: embedded = new Pair { count = 1, target = target }; break;
            case 3: array = new OrvexEngine.Object[] { null, target }; break;
            case 4: list = new List<OrvexEngine.Object> { target }; break;
            case 5: pairs = new Pair[] { new Pair(), new Pair { target = target } }; break;
            case 6: boxed = new Pair { target = target }; break;
            case 7: perThread = target; break;
            case 8: MixedHolder.held = target; break;
            }
        }

        public static void Clear()
        {
            direct = null;
            chain = null;
            embedded = new Pair();
            array = null;
            list = null;
            pairs = null;
            boxed = null;
            perThread = null;
            MixedHolder.held = null;
        }
    }

    // Its one static field comes after instance fields and a constant, where
    // the walk's look at the image's field table must still find it.
    public sealed class MixedHolder
    {
        public int count;
        public string name;
        public const int Limit = 3;
        public static OrvexEngine.Object held;
    }

    // Open generic classes have no static storage: the statics walk passes over them.
    public class GenericHolder<T>
    {
        public static T value;
        public static List<T> values;
    }

    // A script object the collector may free: counts its "OnDisable" calls
    // and whether its native object still existed at the time.
    public class CollectedScript : ScriptableObject
    {
        public static int disabled;
        public static bool aliveWhenDisabled;
        public OrvexEngine.Object held;

        void OnDisable()
        {
            disabled++;
            aliveWhenDisabled = this;
        }
    }

    // What a running coroutine keeps.
    public class HeldByCoroutine : IEnumerator
    {
        public OrvexEngine.Object held;

        public object Current
        {
            get { return null; }
        }

        public bool MoveNext()
        {
            return held != null;
        }

        public void Reset()
        {
        }
    }

    // Compiled ahead of their first call by the warm-up worker, or left alone.
    public static class WarmUpProbe
    {
        public static int constructorRuns;
        public static int followedConstructorRuns;
        public static int followedInitialiserRuns;
        public static int heldInitialiserRuns;

        public static int CountHeldInitialiser()
        {
            heldInitialiserRuns++;
            return 5;
        }

        public static int CountInitialiser()
        {
            followedInitialiserRuns++;
            return 3;
        }

        public static int registryInitialiserRuns;

        public static int CountRegistryInitialiser()
        {
            registryInitialiserRuns++;
            return 2;
        }
    }

    public class WarmUpPlain
    {
        public static int Twice(int value)
        {
            return value * 2;
        }
    }

    public class WarmUpWithConstructor
    {
        static WarmUpWithConstructor()
        {
            WarmUpProbe.constructorRuns++;
        }

        public static int Thrice(int value)
        {
            return value * 3;
        }

        public static int Four(int value)
        {
            return value * 4;
        }
    }

    public class WarmUpGeneric<T>
    {
        public T Same(T value)
        {
            return value;
        }
    }

    // A class-library generic class the scripts meet only by using it, with
    // types nothing else here uses, and the enumerator its method returns.
    public static class WarmUpGenericUse
    {
        public static int Keep(int value)
        {
            var held = new Dictionary<long, sbyte>();
            held[value] = 1;
            return held.Count;
        }

        public static int Sum(int value)
        {
            var held = new Dictionary<long, sbyte>();
            held[value] = 1;
            long sum = 0;
            foreach (KeyValuePair<long, sbyte> pair in held)
                sum += pair.Key;
            return (int)sum;
        }
    }

    // A value of the size of a position: too big for a register.
    public struct WarmUpPoint
    {
        public float x, y, z;
    }

    // A class-library delegate over a value type of the scripts', called
    // through a static method: its first call runs the runtime's wrapper for
    // that signature.
    public static class WarmUpDelegateUse
    {
        static object Describe(WarmUpPoint at, long tag)
        {
            return (int)at.x + (int)tag;
        }

        public static int Call(int value)
        {
            Func<WarmUpPoint, long, object> describe = Describe;
            return (int)describe(new WarmUpPoint { x = value }, 1);
        }
    }

    // A generic class of the scripts' own, without a static constructor: its
    // instances are met through the calls of the code that uses them.
    public class WarmUpBox<T>
    {
        T held;

        [MethodImpl(MethodImplOptions.NoInlining)]
        public WarmUpBox<T> Keep(T value)
        {
            held = value;
            return this;
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        public T Held()
        {
            return held;
        }
    }

    // A generic class of the scripts' own with static fields: its instance's
    // constructor runs at the scripts' first use, and its methods that name
    // those fields wait for it.
    public class WarmUpRegistry<T>
    {
        static readonly List<T> entries = new List<T>();
        static readonly int step = WarmUpProbe.CountRegistryInitialiser();

        [MethodImpl(MethodImplOptions.NoInlining)]
        public static int Add(T value)
        {
            entries.Add(value);
            return entries.Count * step;
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        public static int Clear()
        {
            int count = entries.Count;
            entries.Clear();
            return count;
        }
    }

    public static class WarmUpRegistryUse
    {
        public static int Add(int value)
        {
            return WarmUpRegistry<short>.Add((short)value);
        }

        public static int Clear(int value)
        {
            return WarmUpRegistry<short>.Clear() + value;
        }
    }

    public class WarmUpListItem
    {
    }

    // A list made from an array of a script class: the array's count and
    // copy are the runtime's wrappers for that array type.
    public static class WarmUpListUse
    {
        public static int Copy(int value)
        {
            var items = new List<WarmUpListItem>(new WarmUpListItem[value]);
            return items.Count;
        }
    }

    public static class WarmUpBoxUse
    {
        public static int Keep(int value)
        {
            return new WarmUpBox<int>().Keep(value).Held() + new WarmUpBox<long>().Keep(value).Held() > 0 ? value : 0;
        }
    }

    // Reached from Entry only through the calls its code names: two classes
    // whose static constructor (written out, or a field's initialiser) has
    // not run, a generic method's instance that reads a static field of such
    // a class, and one that does not. Its own static constructor keeps it
    // from the images' sweep: the scripts' call compiles it.
    public static class WarmUpFollow
    {
        static int calls;

        static WarmUpFollow()
        {
            calls = 0;
        }

        public static int Entry(int value)
        {
            calls++;
            if (value == 0)
                return 0;
            return WarmUpFollowConstructed.Same(value) + WarmUpFollowInitialised.Scaled(value) + ReadHeld<long>(value) +
                   Pick<long>(value, 2);
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        static int ReadHeld<T>(int value)
        {
            return value + WarmUpFollowHeld.offset;
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        static int Pick<T>(int value, T other)
        {
            return other.Equals(default(T)) ? 0 : value;
        }
    }

    public static class WarmUpFollowConstructed
    {
        static WarmUpFollowConstructed()
        {
            WarmUpProbe.followedConstructorRuns++;
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        public static int Same(int value)
        {
            return value;
        }
    }

    public static class WarmUpFollowHeld
    {
        public static readonly int offset = WarmUpProbe.CountHeldInitialiser();
    }

    public static class WarmUpFollowInitialised
    {
        static readonly int factor = WarmUpProbe.CountInitialiser();

        [MethodImpl(MethodImplOptions.NoInlining)]
        public static int Scaled(int value)
        {
            return value * factor;
        }
    }

    // Names a timer it never makes: the worker follows the calls, and must not
    // start the class library's timer thread for it.
    public static class WarmUpTimerFollow
    {
        static System.Threading.Timer held;

        static WarmUpTimerFollow()
        {
            held = null;
        }

        public static int Entry(int value)
        {
            if (value == 0)
                return 0;
            held.Change(value, value);
            held.Dispose();
            return Pick<long>(value, 2);
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        static int Pick<T>(int value, T other)
        {
            return other.Equals(default(T)) ? 0 : value;
        }
    }

    // A composite format with a whole and a fractional number in it.
    public static class WarmUpFormat
    {
        public static int Line(int value)
        {
            return string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0} at {1:0.00}", value,
                                 value * 0.5f).Length;
        }
    }

    public abstract class WarmUpAbstract
    {
        public abstract int Value();
    }

    public delegate int WarmUpDelegate(int value);
}
