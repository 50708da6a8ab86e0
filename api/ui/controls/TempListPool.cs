using System;
using System.Collections.Generic;

namespace OrvexEngine.UI
{
    // Temporary lists for component and canvas queries; borrow, fill and give
    // back within one operation.
    public static class TempListPool<T>
    {
        private static readonly Action<List<T>> s_Clear = ClearList;
        private static readonly ReusePool<List<T>> s_Pool = new ReusePool<List<T>>(null, s_Clear);

        private static void ClearList(List<T> list)
        {
            list.Clear();
        }

        public static List<T> Borrow()
        {
            return s_Pool.Acquire();
        }

        public static void GiveBack(List<T> list)
        {
            s_Pool.Recycle(list);
        }
    }
}
