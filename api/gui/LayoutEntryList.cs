using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A stack's entries. The layout walks them several times a pass: its loops read the array itself, and an
    // entry is kept inside a struct so storing one needs no check of the array's element type.
    internal sealed class LayoutEntryList
    {
        internal struct Slot
        {
            internal LayoutEntry entry;
        }

        internal Slot[] items = new Slot[4];
        internal int count;

        internal int Count
        {
            get { return count; }
        }

        internal LayoutEntry this[int index]
        {
            get
            {
                if ((uint)index >= (uint)count)
                    throw new ArgumentOutOfRangeException("index");
                return items[index].entry;
            }
        }

[MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal void Add(LayoutEntry entry)
        {
            if (count == items.Length)
                Grow();
            items[count++].entry = entry;
        }

        // Apart from Add, which the runtime then inlines.
        private void Grow()
        {
            Array.Resize(ref items, count * 2);
        }

        internal void Clear()
        {
            Array.Clear(items, 0, count);
            count = 0;
        }

        internal List<T> ConvertAll<T>(Converter<LayoutEntry, T> converter)
        {
            var result = new List<T>(count);
            for (int i = 0; i < count; ++i)
                result.Add(converter(items[i].entry));
            return result;
        }
    }

    // The open stacks of a layout tree, innermost last: pushed and popped for every row and column of every pass,
    // kept inside a struct so storing one needs no check of the array's element type. Empty, it fails as a
    // Stack<T> does.
    internal sealed class LayoutStackPath
    {
        private struct Slot
        {
            internal LayoutStack stack;
        }

        private Slot[] m_Items = new Slot[8];
        private int m_Count;

        internal int Count
        {
            get { return m_Count; }
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal void Push(LayoutStack stack)
        {
            if (m_Count == m_Items.Length)
                Array.Resize(ref m_Items, m_Count * 2);
            m_Items[m_Count++].stack = stack;
        }

        internal LayoutStack Pop()
        {
            if (m_Count == 0)
                ThrowEmpty();
            LayoutStack stack = m_Items[--m_Count].stack;
            m_Items[m_Count].stack = null;
            return stack;
        }

        internal LayoutStack Peek()
        {
            if (m_Count == 0)
                ThrowEmpty();
            return m_Items[m_Count - 1].stack;
        }

        internal void Clear()
        {
            Array.Clear(m_Items, 0, m_Count);
            m_Count = 0;
        }

        private static void ThrowEmpty()
        {
            throw new InvalidOperationException("Stack empty.");
        }
    }

    // Spare entries of one class, taken back from finished layout trees.
    internal sealed class SpareEntries
    {
        private readonly int m_Most;
        private LayoutEntryList.Slot[] m_Items = new LayoutEntryList.Slot[16];
        private int m_Count;

        internal SpareEntries(int most)
        {
            m_Most = most;
        }

        internal int Count
        {
            get { return m_Count; }
        }

        // Null when none is spare.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal LayoutEntry Take()
        {
            if (m_Count == 0)
                return null;
            --m_Count;
            LayoutEntry entry = m_Items[m_Count].entry;
            m_Items[m_Count].entry = null;
            return entry;
        }

        internal void Give(LayoutEntry entry)
        {
            if (m_Count >= m_Most)
                return;
            if (m_Count == m_Items.Length)
                Array.Resize(ref m_Items, m_Count * 2);
            m_Items[m_Count++].entry = entry;
        }
    }
}
