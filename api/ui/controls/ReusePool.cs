using System;
using System.Collections.Generic;

namespace OrvexEngine.UI
{
    // Objects handed out and taken back, so per-frame work allocates nothing
    // once the pool holds enough of them.
    public class ReusePool<T> where T : new()
    {
        private readonly Stack<T> m_Spare = new Stack<T>();
        private readonly Action<T> m_OnGet;
        private readonly Action<T> m_OnRelease;

        public int createdCount { get; set; }

        public ReusePool(Action<T> onGet, Action<T> onRelease)
        {
            m_OnGet = onGet;
            m_OnRelease = onRelease;
        }

        public T Acquire()
        {
            T item;
            if (m_Spare.Count == 0)
            {
                item = new T();
                ++createdCount;
            }
            else
            {
                item = m_Spare.Pop();
            }
            if (m_OnGet != null)
                m_OnGet(item);
            return item;
        }

        public void Recycle(T item)
        {
            if (m_Spare.Count > 0 && ReferenceEquals(m_Spare.Peek(), item))
                Debug.LogError("ReusePool: this object was already given back to the pool.");
            if (m_OnRelease != null)
                m_OnRelease(item);
            m_Spare.Push(item);
        }
    }
}
