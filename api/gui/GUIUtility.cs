using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Control IDs, hot and keyboard control, and the begin and end of every OnGUI call.
    public class GUIUtility
    {
        internal static int skinMode;
        internal static int beginInstanceID;
        // The engine's OnGUI depth, written by the engine as it changes.
        internal static int guiDepth;
        internal static Vector2 screenPointOffset = Vector2.zero;

        // Called by the engine before each OnGUI.
        internal static void BeginGUI(int skinMode, int instanceID, int useGUILayout)
        {
            GUIUtility.skinMode = skinMode;
            beginInstanceID = instanceID;
            GUI.currentSkin = null;
            if (useGUILayout != 0)
            {
                GUILayoutUtility.SelectCache(instanceID, false);
                GUILayoutUtility.BeginPass(instanceID);
            }
            GUI.changed = false;
        }

        // Called by the engine after a normal OnGUI: lays out what the layout pass recorded.
        internal static void EndGUI(int layoutType)
        {
            try
            {
                if (Event.active.type == EventType.LayoutPass)
                {
                    if (layoutType == 1)
                        GUILayoutUtility.LayoutAll();
                    else if (layoutType == 2)
                        GUILayoutUtility.LayoutToScreen();
                }
                GUILayoutUtility.SelectCache(beginInstanceID, false);
                GUIContent.ClearScratch();
            }
            finally
            {
                Internal_ExitGUI();
            }
        }

        // True when the exception only left the GUI code early (itself or its direct inner exception).
        internal static bool EndGUIFromException(Exception exception)
        {
            if (exception == null)
                return false;
            if (!(exception is GUIExitSignal) && !(exception.InnerException is GUIExitSignal))
                return false;
            Internal_ExitGUI();
            return true;
        }

        // Leaves the current GUI pass at once; nothing is logged.
        public static void LeaveGUI()
        {
            throw new GUIExitSignal();
        }

        // Asked several times per control: the throw stands apart so the runtime can inline the check.
        internal static void RequireGUIPass()
        {
            if (guiDepth <= 0)
                ThrowOutsideGUIPass();
        }

        private static void ThrowOutsideGUIPass()
        {
            throw new ArgumentException("You can only call GUI functions from inside OnGUI.");
        }

        public static int GetControlID(FocusType focus)
        {
            return GetControlID(0, focus);
        }

        public static int GetControlID(GUIContent contents, FocusType focus)
        {
            return GetControlID(contents.IdHint, focus);
        }

        public static int GetControlID(FocusType focus, Rect position)
        {
            return INTERNAL_CALL_Internal_GetNextControlID2(0, focus, ref position);
        }

        public static int GetControlID(int hint, FocusType focus, Rect position)
        {
            return INTERNAL_CALL_Internal_GetNextControlID2(hint, focus, ref position);
        }

        public static int GetControlID(GUIContent contents, FocusType focus, Rect position)
        {
            return INTERNAL_CALL_Internal_GetNextControlID2(contents.IdHint, focus, ref position);
        }

        public static int hotControlID
        {
            get { return Internal_GetHotControl(); }
            set { Internal_SetHotControl(value); }
        }

        // The object a control keeps from pass to pass; made (or replaced) when missing or of another class.
        public static object ObtainStateObject(Type t, int controlID)
        {
            return GUIControlStateStore.Obtain(t, controlID);
        }

        public static object PeekStateObject(Type t, int controlID)
        {
            return GUIControlStateStore.Peek(t, controlID);
        }

        internal static GUISkin DefaultSkinForMode()
        {
            GUISkin skin = Internal_GetDefaultSkin(skinMode);
            return skin != null ? skin : BuiltinGUISkin.Get();
        }

        public static GUISkin BuiltinSkinAt(int index)
        {
            return Internal_GetBuiltinSkin(index) as GUISkin;
        }

        public static Vector2 GUIPointToScreen(Vector2 guiPoint)
        {
            return GUIClip.UnclipPoint(guiPoint) + screenPointOffset;
        }

        public static Rect GUIRectToScreen(Rect guiRect)
        {
            Vector2 corner = GUIPointToScreen(new Vector2(guiRect.x, guiRect.y));
            return new Rect(corner.x, corner.y, guiRect.width, guiRect.height);
        }

        public static Vector2 ScreenPointToGUI(Vector2 screenPoint)
        {
            return GUIClip.ClipPoint(screenPoint) - screenPointOffset;
        }

        public static Rect ScreenRectToGUI(Rect screenRect)
        {
            Vector2 corner = ScreenPointToGUI(new Vector2(screenRect.x, screenRect.y));
            return new Rect(corner.x, corner.y, screenRect.width, screenRect.height);
        }

        public static void RotateGUIAbout(float angle, Vector2 pivotPoint)
        {
            Matrix4x4 previous = GUI.transformMatrix;
            GUI.transformMatrix = Matrix4x4.identity;
            Vector2 p = GUIClip.UnclipPoint(pivotPoint);
            Matrix4x4 about = Matrix4x4.TRS(new Vector3(p.x, p.y, 0), Quaternion.Euler(0, 0, angle), Vector3.one) *
                              Matrix4x4.TRS(new Vector3(-p.x, -p.y, 0), Quaternion.identity, Vector3.one);
            GUI.transformMatrix = about * previous;
        }

        public static void ScaleGUIAbout(Vector2 scale, Vector2 pivotPoint)
        {
            Matrix4x4 previous = GUI.transformMatrix;
            Vector2 p = GUIClip.UnclipPoint(pivotPoint);
            Matrix4x4 about = Matrix4x4.TRS(new Vector3(p.x, p.y, 0), Quaternion.identity, new Vector3(scale.x, scale.y, 1)) *
                              Matrix4x4.TRS(new Vector3(-p.x, -p.y, 0), Quaternion.identity, Vector3.one);
            GUI.transformMatrix = about * previous;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int GetControlID(int hint, FocusType focus);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int INTERNAL_CALL_Internal_GetNextControlID2(int hint, FocusType focusType, ref Rect rect);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int GetPermanentControlID();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int Internal_GetHotControl();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_SetHotControl(int value);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void UpdateUndoName();

        public static extern int keyboardControl
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void SetDidGUIWindowsEatLastEvent(bool value);

        public static extern string systemCopyBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern GUISkin Internal_GetDefaultSkin(int skinMode);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern GUISkin Internal_GetBuiltinSkin(int skin);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_ExitGUI();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern int Internal_GetGUIDepth();

        public static extern bool mouseUsed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern bool hasModalWindow { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        internal static extern bool textFieldInput
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
