using System;
using System.Collections.Generic;

namespace OrvexEngine
{
    // Objects controls keep from pass to pass, by control ID. Control IDs never repeat, so entries are never removed.
    internal static class GUIControlStateStore
    {
        private static readonly Dictionary<int, object> s_States = new Dictionary<int, object>();

        internal static object Obtain(Type t, int controlID)
        {
            object state;
            if (s_States.TryGetValue(controlID, out state) && state.GetType() == t)
                return state;
            state = Activator.CreateInstance(t);
            s_States[controlID] = state;
            return state;
        }

        // The control ID must have been stored before.
        internal static object Peek(Type t, int controlID)
        {
            object state = s_States[controlID];
            return t.IsInstanceOfType(state) ? state : null;
        }
    }
}
