using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    // A GUI event: a shell around one native event record whose address sits
    // in the first field. The GUI passes read the current one.
    [StructLayout(LayoutKind.Explicit)]
    public sealed class Event
    {
        [FieldOffset(0)] internal IntPtr m_Ptr;
        // The same field as a number: the type getters test it at every GUI call, and the runtime calls the
        // class library's IntPtr comparison there instead of inlining it.
        [FieldOffset(0)] private long m_Address;

        private static Event s_Current;
        private static Event s_MasterEvent;

        public Event()
        {
            Init();
        }

        public Event(Event other)
        {
            if (other == null)
                throw new ArgumentException("Event to copy from is null.");
            InitCopy(other);
        }

        // Wraps a record the engine handed out; the engine keeps owning it.
        internal Event(IntPtr ptr)
        {
            InitPtr(ptr);
        }

        ~Event()
        {
            Cleanup();
        }

        public static Event active
        {
            get { return s_Current; }
            set
            {
                s_Current = value != null ? value : s_MasterEvent;
                Internal_SetNativeEvent(s_Current.m_Ptr);
            }
        }

        // Called by the engine before every GUI pass.
        private static void Internal_MakeMasterEventCurrent()
        {
            if (s_MasterEvent == null)
                s_MasterEvent = new Event();
            s_Current = s_MasterEvent;
            Internal_SetNativeEvent(s_MasterEvent.m_Ptr);
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void InitCopy(Event other);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void InitPtr(IntPtr ptr);

        public extern EventType rawType { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Read at almost every GUI call: a repaint or layout pass is never
        // filtered, so its type is read from the record's first field.
        public EventType type
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                if (m_Address != 0)
                {
                    int raw = RecordType();
                    if (raw == (int)EventType.RepaintPass || raw == (int)EventType.LayoutPass)
                        return (EventType)raw;
                }
                return Internal_GetFilteredType();
            }
            set { Internal_SetType(value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private extern EventType Internal_GetFilteredType();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Internal_SetType(EventType value);

        [MethodImpl(MethodImplOptions.InternalCall)] public extern EventType GetTypeForControl(int controlID);

        // GetTypeForControl for the GUI's own controls, asked at every control in every pass: as with type, a
        // repaint or layout pass is never filtered, so its type is read from the record.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal EventType TypeForControl(int controlID)
        {
            if (m_Address != 0)
            {
                int raw = RecordType();
                if (raw == (int)EventType.RepaintPass || raw == (int)EventType.LayoutPass)
                    return (EventType)raw;
            }
            return GetTypeForControl(controlID);
        }

        // The record's first field, its type, read in place: the class library's reader is a call the runtime
        // does not inline.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private unsafe int RecordType()
        {
            return *(int*)m_Address;
        }

        public Vector2 pointerPosition
        {
            get
            {
                Vector2 value;
                Internal_GetMousePosition(out value);
                return value;
            }
            set { INTERNAL_CALL_Internal_SetMousePosition(this, ref value); }
        }

        public Vector2 pointerDelta
        {
            get
            {
                Vector2 value;
                Internal_GetMouseDelta(out value);
                return value;
            }
            set { INTERNAL_CALL_Internal_SetMouseDelta(this, ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Internal_GetMousePosition(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Internal_SetMousePosition(Event self, ref Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Internal_GetMouseDelta(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Internal_SetMouseDelta(Event self, ref Vector2 value);

        public extern int button
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern EventModifiers modifiers
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float pressure
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int clickCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern char character
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern string commandName
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern KeyCode keyCode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_SetNativeEvent(IntPtr ptr);

        // Marks the event as handled.
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void Use();

        // The oldest queued input event into outEvent; false when none is queued.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool PopEvent(Event outEvent);

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int GetEventCount();

        public bool shiftHeld { get { return HasFlag(EventModifiers.ShiftFlag); } set { SetFlag(EventModifiers.ShiftFlag, value); } }
        public bool controlHeld { get { return HasFlag(EventModifiers.ControlFlag); } set { SetFlag(EventModifiers.ControlFlag, value); } }
        public bool altHeld { get { return HasFlag(EventModifiers.AltFlag); } set { SetFlag(EventModifiers.AltFlag, value); } }
        public bool commandHeld { get { return HasFlag(EventModifiers.CommandFlag); } set { SetFlag(EventModifiers.CommandFlag, value); } }
        public bool keypadKey { get { return HasFlag(EventModifiers.KeypadFlag); } set { SetFlag(EventModifiers.KeypadFlag, value); } }
        public bool capsLockOn { get { return HasFlag(EventModifiers.CapsLockFlag); } set { SetFlag(EventModifiers.CapsLockFlag, value); } }
        public bool isFunctionKey { get { return HasFlag(EventModifiers.FunctionKeyFlag); } }

        private bool HasFlag(EventModifiers flag)
        {
            return (modifiers & flag) != 0;
        }

        private void SetFlag(EventModifiers flag, bool on)
        {
            modifiers = on ? (modifiers | flag) : (modifiers & ~flag);
        }

        public bool isKeyEvent
        {
            get
            {
                EventType t = type;
                return t == EventType.KeyPressed || t == EventType.KeyReleased;
            }
        }

        public bool isPointerEvent
        {
            get
            {
                EventType t = type;
                return t == EventType.ButtonPress || t == EventType.ButtonRelease || t == EventType.PointerMoved ||
                       t == EventType.PointerDragged;
            }
        }

        // Pointer events carry no ray on this player.
        public Ray pointerRay
        {
            get { return new Ray(Vector3.up, Vector3.up); }
            set { }
        }

        // A key press from a description: modifier prefixes (& alt, ^ control, % command, # shift) then a key name.
        public static Event FromKeyDescription(string description)
        {
            Event evt = new Event();
            evt.type = EventType.KeyPressed;
            if (string.IsNullOrEmpty(description))
                return evt;

            int start = 0;
            EventModifiers modifiers = EventModifiers.None;
            for (; start < description.Length; ++start)
            {
                char c = description[start];
                if (c == '&')
                    modifiers |= EventModifiers.AltFlag;
                else if (c == '^')
                    modifiers |= EventModifiers.ControlFlag;
                else if (c == '%')
                    modifiers |= EventModifiers.CommandFlag;
                else if (c == '#')
                    modifiers |= EventModifiers.ShiftFlag;
                else
                    break;
            }
            evt.modifiers = modifiers;
            string name = description.Substring(start).ToLowerInvariant();

            KeyEntry entry;
            if (KeyNames().TryGetValue(name, out entry))
            {
                evt.keyCode = entry.key;
                if (entry.character != 0)
                    evt.character = entry.character;
                if (entry.function > 0)
                    evt.modifiers = evt.modifiers | EventModifiers.FunctionKeyFlag;
                else if (entry.function < 0)
                    evt.modifiers = evt.modifiers & ~EventModifiers.FunctionKeyFlag;
                return evt;
            }

            if (name.Length == 1)
            {
                evt.character = name[0];
                evt.keyCode = (KeyCode)name[0];
                if (evt.modifiers != EventModifiers.None)
                    evt.character = '\0';
                return evt;
            }

            KeyCode parsed;
            if (name.Length > 0 && TryParseKeyCode(name, out parsed))
            {
                evt.keyCode = parsed;
                return evt;
            }
            Debug.LogError("Unable to find key name that matches '" + name + "'");
            return evt;
        }

        private static bool TryParseKeyCode(string name, out KeyCode key)
        {
            foreach (string member in Enum.GetNames(typeof(KeyCode)))
            {
                if (string.Equals(member, name, StringComparison.OrdinalIgnoreCase))
                {
                    key = (KeyCode)Enum.Parse(typeof(KeyCode), member);
                    return true;
                }
            }
            key = KeyCode.None;
            return false;
        }

        private struct KeyEntry
        {
            public KeyCode key;
            public char character;
            public int function; // 1 adds the function-key flag, -1 clears it, 0 keeps it

            public KeyEntry(int key, char character, int function)
            {
                this.key = (KeyCode)key;
                this.character = character;
                this.function = function;
            }
        }

        private static Dictionary<string, KeyEntry> s_KeyTable;

        private static Dictionary<string, KeyEntry> KeyNames()
        {
            if (s_KeyTable != null)
                return s_KeyTable;
            var table = new Dictionary<string, KeyEntry>();
            for (int i = 0; i <= 9; ++i)
                table["[" + i + "]"] = new KeyEntry(256 + i, (char)('0' + i), 0);
            table["[.]"] = new KeyEntry(266, '.', 0);
            table["[/]"] = new KeyEntry(267, '/', 0);
            table["[-]"] = new KeyEntry(269, '-', 0);
            table["[+]"] = new KeyEntry(270, '+', 0);
            table["[=]"] = new KeyEntry(272, '=', 0);
            table["[equals]"] = new KeyEntry(272, '=', 0);
            table["[enter]"] = new KeyEntry(271, '\n', 0);
            table["up"] = new KeyEntry(273, '\0', 1);
            table["down"] = new KeyEntry(274, '\0', 1);
            table["left"] = new KeyEntry(276, '\0', 1);
            table["right"] = new KeyEntry(275, '\0', 1);
            table["insert"] = new KeyEntry(277, '\0', 1);
            table["home"] = new KeyEntry(278, '\0', 1);
            table["end"] = new KeyEntry(279, '\0', 1);
            table["pgup"] = new KeyEntry(280, '\0', 1);
            table["page up"] = new KeyEntry(280, '\0', 1);
            table["pgdown"] = new KeyEntry(281, '\0', 1);
            table["page down"] = new KeyEntry(281, '\0', 1);
            table["backspace"] = new KeyEntry(8, '\0', 1);
            table["delete"] = new KeyEntry(127, '\0', 1);
            table["tab"] = new KeyEntry(9, '\0', 0);
            for (int i = 1; i <= 15; ++i)
                table["f" + i] = new KeyEntry(281 + i, '\0', 1);
            table["escape"] = new KeyEntry(27, '\0', 0);
            table["return"] = new KeyEntry(13, '\n', -1);
            table["space"] = new KeyEntry(32, ' ', -1);
            s_KeyTable = table;
            return table;
        }

        public override bool Equals(object obj)
        {
            if (obj == null)
                return false;
            if (ReferenceEquals(this, obj))
                return true;
            if (obj.GetType() != GetType())
                return false;
            Event other = (Event)obj;
            if (type != other.type || modifiers != other.modifiers)
                return false;
            if (isKeyEvent)
                return keyCode == other.keyCode;
            if (isPointerEvent)
                return pointerPosition == other.pointerPosition;
            return false;
        }

        public override int GetHashCode()
        {
            int value = 1;
            if (isKeyEvent)
                value = (ushort)keyCode;
            if (isPointerEvent)
                value = pointerPosition.GetHashCode();
            return (value * 37) | (int)modifiers;
        }

        public override string ToString()
        {
            if (isKeyEvent)
            {
                if (character == '\0')
                    return OrvexString.Format("Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}",
                                              new object[] { type, modifiers, keyCode });
                return "Event:" + type + "   Character:" + (int)character + "   Modifiers:" + modifiers +
                       "   KeyCode:" + keyCode;
            }
            if (isPointerEvent)
                return OrvexString.Format("Event: {0}   Position: {1} Modifiers: {2}",
                                          new object[] { type, pointerPosition, modifiers });
            if (type == EventType.CommandCheck || type == EventType.CommandExecute)
                return OrvexString.Format("Event: {0}  \"{1}\"", new object[] { type, commandName });
            return type.ToString();
        }
    }
}
