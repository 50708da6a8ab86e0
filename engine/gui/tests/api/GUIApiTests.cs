using System;
using System.Reflection;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Clicks the scripted button of these tests.
    public class ClickCounter : MonoBehaviour
    {
        public int clicks;
        public Rect area = new Rect(10, 10, 100, 30);
        public GUIStyle style;

        void OnGUI()
        {
            if (style == null)
                style = new GUIStyle();
            if (GUI.PushButton(area, new GUIContent("Press"), style))
                clicks++;
        }
    }

    // The GUI's internal calls against the real native GUI module.
    [TestFixture]
    public class GUIApiTests
    {
        static readonly string[] kEventCalls =
        {
            "Init", "Cleanup", "InitCopy", "InitPtr", "get_rawType", "Internal_GetFilteredType", "Internal_SetType", "GetTypeForControl",
            "Internal_GetMousePosition", "INTERNAL_CALL_Internal_SetMousePosition", "Internal_GetMouseDelta",
            "INTERNAL_CALL_Internal_SetMouseDelta", "get_button", "set_button", "get_modifiers", "set_modifiers",
            "get_pressure", "set_pressure", "get_clickCount", "set_clickCount", "get_character", "set_character",
            "get_keyCode", "set_keyCode", "get_commandName", "set_commandName", "Internal_SetNativeEvent", "Use",
            "PopEvent", "GetEventCount",
        };

        static readonly string[] kGizmosCalls =
        {
            "INTERNAL_CALL_DrawLine", "INTERNAL_CALL_DrawSphere", "INTERNAL_CALL_DrawWireCube", "INTERNAL_CALL_DrawCube",
            "INTERNAL_CALL_DrawIcon", "INTERNAL_set_color", "INTERNAL_set_matrix",
        };

        static readonly string[] kStateCalls =
        {
            "GUI::INTERNAL_get_color", "GUI::INTERNAL_set_color", "GUI::INTERNAL_get_backgroundColor",
            "GUI::INTERNAL_set_backgroundColor", "GUI::INTERNAL_get_contentColor", "GUI::INTERNAL_set_contentColor",
            "GUI::get_changed", "GUI::set_changed", "GUI::get_enabled", "GUI::set_enabled", "GUI::Internal_GetTooltip",
            "GUI::Internal_SetTooltip", "GUI::Internal_GetMouseTooltip", "GUI::get_depth", "GUI::set_depth",
            "GUI::INTERNAL_CALL_DoLabel", "GUI::INTERNAL_CALL_DoButton", "GUI::INTERNAL_CALL_DoToggle",
            "GUI::InitializeGUIClipTexture", "GUI::get_blendMaterial", "GUI::get_blitMaterial",
            "GUI::SetNextControlName", "GUI::GetNameOfFocusedControl", "GUI::FocusControl",
            "GUI::get_usePageScrollbars", "GUI::InternalRepaintEditorWindow", "GUI::INTERNAL_CALL_DoWindow",
            "GUI::INTERNAL_CALL_DoModalWindow", "GUI::INTERNAL_CALL_DragWindow", "GUI::BringWindowToFront",
            "GUI::BringWindowToBack", "GUI::FocusWindow", "GUI::UnfocusWindow", "GUI::Internal_BeginWindows",
            "GUI::Internal_EndWindows",
            "GUILayoutUtility::Internal_GetWindowRect", "GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
            "GUIUtility::GetControlID", "GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
            "GUIUtility::GetPermanentControlID", "GUIUtility::Internal_GetHotControl",
            "GUIUtility::Internal_SetHotControl", "GUIUtility::UpdateUndoName", "GUIUtility::get_keyboardControl",
            "GUIUtility::set_keyboardControl", "GUIUtility::SetDidGUIWindowsEatLastEvent",
            "GUIUtility::get_systemCopyBuffer", "GUIUtility::set_systemCopyBuffer",
            "GUIUtility::Internal_GetDefaultSkin", "GUIUtility::Internal_GetBuiltinSkin", "GUIUtility::Internal_ExitGUI",
            "GUIUtility::Internal_GetGUIDepth", "GUIUtility::get_mouseUsed", "GUIUtility::set_mouseUsed",
            "GUIUtility::get_hasModalWindow", "GUIUtility::get_textFieldInput", "GUIUtility::set_textFieldInput",
            "GUIClip::INTERNAL_CALL_Push", "GUIClip::Pop", "GUIClip::INTERNAL_CALL_Unclip_Vector2",
            "GUIClip::INTERNAL_CALL_Clip_Vector2", "GUIClip::GetMatrix", "GUIClip::INTERNAL_CALL_SetMatrix",
            "GUISettings::Internal_GetCursorFlashSpeed",
        };

        static readonly string[] kStyleCalls =
        {
            "GUIStyleState::Init", "GUIStyleState::Cleanup", "GUIStyleState::SetBackgroundInternal",
            "GUIStyleState::INTERNAL_set_textColor",
            "GUIStyle::RegisterObjectForAssetGarbageCollection", "GUIStyle::Init", "GUIStyle::InitCopy",
            "GUIStyle::Cleanup", "GUIStyle::get_name", "GUIStyle::set_name", "GUIStyle::GetStyleStatePtr",
            "GUIStyle::GetRectOffsetPtr", "GUIStyle::Internal_GetLayoutFields", "GUIStyle::Internal_GetPadding", "GUIStyle::AssignRectOffset", "GUIStyle::get_imagePosition",
            "GUIStyle::get_alignment", "GUIStyle::set_alignment", "GUIStyle::get_wordWrap", "GUIStyle::set_wordWrap",
            "GUIStyle::INTERNAL_get_contentOffset", "GUIStyle::INTERNAL_set_contentOffset",
            "GUIStyle::INTERNAL_set_Internal_clipOffset", "GUIStyle::get_fixedWidth", "GUIStyle::set_fixedWidth",
            "GUIStyle::get_fixedHeight", "GUIStyle::set_fixedHeight", "GUIStyle::get_stretchWidth",
            "GUIStyle::set_stretchWidth", "GUIStyle::get_stretchHeight", "GUIStyle::set_stretchHeight",
            "GUIStyle::set_fontStyle", "GUIStyle::Internal_GetLineHeight", "GUIStyle::Internal_Draw",
            "GUIStyle::INTERNAL_CALL_Internal_Draw2", "GUIStyle::Internal_GetCursorFlashOffset",
            "GUIStyle::INTERNAL_CALL_Internal_DrawCursor", "GUIStyle::Internal_DrawWithTextSelection",
            "GUIStyle::SetDefaultFont", "GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
            "GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex", "GUIStyle::Internal_CalcSize",
            "GUIStyle::Internal_CalcHeight", "GUIStyle::Internal_CalcMinMaxWidth", "GUIStyle::Internal_MeasureForLayout",
            "GUIStyle::Internal_GetRequestWatch",
        };

        static void AssertRegistered(string prefix, string[] names)
        {
            foreach (string name in names)
                Assert.IsTrue(GUIProbe.IsRegistered("OrvexEngine." + prefix + name), prefix + name);
        }

        static object CallPrivate(Type type, object target, string name, params object[] arguments)
        {
            MethodInfo method = type.GetMethod(name, BindingFlags.Instance | BindingFlags.Static | BindingFlags.NonPublic | BindingFlags.Public);
            try
            {
                return method.Invoke(target, arguments);
            }
            catch (TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        static void Collect()
        {
            for (int i = 0; i < 3; i++)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
        }

        [SetUp]
        public void SetUp()
        {
            GUIProbe.ClearQueue();
        }

        [Test]
        public void EveryInternalCallResolves()
        {
            Assert.AreEqual(30, kEventCalls.Length);
            Assert.AreEqual(7, kGizmosCalls.Length);
            AssertRegistered("Event::", kEventCalls);
            AssertRegistered("Gizmos::", kGizmosCalls);
            AssertRegistered("", kStateCalls);
            AssertRegistered("", kStyleCalls);
        }

        [Test]
        public void EventsMadeCopiedAndFreedLeaveNoRecord()
        {
            Collect();
            int before = GUIProbe.LiveEventRecords();
            // On a thread of its own, so no stack slot of this one keeps them.
            var worker = new System.Threading.Thread(MakeAndDropEvents);
            worker.Start();
            worker.Join();
            Collect();
            Assert.AreEqual(before, GUIProbe.LiveEventRecords());
        }

        static void MakeAndDropEvents()
        {
            var first = new Event();
            first.commandName = "Copy";
            var second = new Event(first);
            Assert.AreEqual("Copy", second.commandName);
        }

        // Passes are read from the record, other types through the engine's filter: both answer what was set.
        [Test]
        public void EventTypesReadBackAsSet()
        {
            var e = new Event();
            foreach (EventType t in new[] { EventType.RepaintPass, EventType.LayoutPass, EventType.KeyPressed,
                                            EventType.Consumed, EventType.RepaintPass })
            {
                e.type = t;
                Assert.AreEqual(t, e.type);
                Assert.AreEqual(t, e.rawType);
            }
        }

        [Test]
        public void EventFieldsRoundTrip()
        {
            var e = new Event();
            Assert.AreEqual(EventType.Ignored, e.rawType);
            e.Use();
            Assert.AreEqual(EventType.Consumed, e.rawType);
            Assert.AreEqual("", e.commandName);
            e.commandName = "Copy";
            var copy = new Event(e);
            e.commandName = "Paste";
            Assert.AreEqual("Copy", copy.commandName);
            e.keyCode = (KeyCode)0x10061;
            Assert.AreEqual(0x61, (int)e.keyCode);
            e.pointerPosition = new Vector2(3, 4);
            Assert.AreEqual(new Vector2(3, 4), e.pointerPosition);
            e.character = 'x';
            Assert.AreEqual('x', e.character);
        }

        [Test]
        public void PopEventTakesTheOldestFirst()
        {
            GUIProbe.QueueEvent(0, 1, 0, 0);
            GUIProbe.QueueEvent(4, 2, 0, 0);
            Assert.AreEqual(2, Event.GetEventCount());
            var e = new Event();
            Assert.IsTrue(Event.PopEvent(e));
            Assert.AreEqual(EventType.ButtonPress, e.rawType);
            Assert.IsTrue(Event.PopEvent(e));
            Assert.AreEqual(EventType.KeyPressed, e.rawType);
            Assert.IsFalse(Event.PopEvent(e));
        }

        [Test]
        public void EventWithoutARecordRaisesGetRef()
        {
            var e = new Event();
            FieldInfo pointer = typeof(Event).GetField("m_Ptr", BindingFlags.Instance | BindingFlags.NonPublic);
            IntPtr kept = (IntPtr)pointer.GetValue(e);
            pointer.SetValue(e, IntPtr.Zero);
            var error = Assert.Throws<NullReferenceException>(() => { int b = e.button; });
            Assert.AreEqual("GetRef", error.Message);
            pointer.SetValue(e, kept);
        }

        [Test]
        public void AddressesNotHandedOutAreRefused()
        {
            ConstructorInfo fromPointer = typeof(Event).GetConstructor(BindingFlags.Instance | BindingFlags.NonPublic, null, new[] { typeof(IntPtr) }, null);
            foreach (IntPtr address in new[] { IntPtr.Zero, GUIProbe.StrayAddress() })
            {
                var raised = Assert.Throws<TargetInvocationException>(() => fromPointer.Invoke(new object[] { address }));
                Assert.IsInstanceOf<NullReferenceException>(raised.InnerException);
                Assert.Throws<NullReferenceException>(() => CallPrivate(typeof(Event), null, "Internal_SetNativeEvent", address));
                Rect r = new Rect(0, 0, 10, 10);
                Assert.Throws<NullReferenceException>(() => CallPrivate(typeof(GUI), null, "INTERNAL_CALL_DoButton", r, GUIContent.none, address));
                Assert.Throws<NullReferenceException>(() => CallPrivate(typeof(GUIStyle), null, "Internal_GetLineHeight", address));
            }
            // A record the engine owns is accepted and stays the engine's.
            var owner = new Event();
            FieldInfo pointer = typeof(Event).GetField("m_Ptr", BindingFlags.Instance | BindingFlags.NonPublic);
            var wrapped = (Event)fromPointer.Invoke(new object[] { (IntPtr)pointer.GetValue(owner) });
            owner.button = 2;
            Assert.AreEqual(2, wrapped.button);
        }

        [Test]
        public void GUIStateCalls()
        {
            int first = GUIUtility.GetPermanentControlID();
            Assert.AreEqual(first + 1, GUIUtility.GetPermanentControlID());
            CallPrivate(typeof(GUI), null, "Internal_SetTooltip", "tip");
            Assert.AreEqual("tip", CallPrivate(typeof(GUI), null, "Internal_GetMouseTooltip"));
            GUIUtility.keyboardControl = 42;
            GUI.FocusControl("nobody");
            Assert.AreEqual(0, GUIUtility.keyboardControl);
            GUIUtility.systemCopyBuffer = "clipped";
            Assert.AreEqual("clipped", GUIUtility.systemCopyBuffer);
            GUI.color = new Color(0.5f, 0.25f, 1, 1);
            Assert.AreEqual(new Color(0.5f, 0.25f, 1, 1), GUI.color);
            Assert.IsFalse(GUIUtility.hasModalWindow);
            Assert.AreEqual(2.0f, CallPrivate(typeof(GUISettings), null, "Internal_GetCursorFlashSpeed"));
        }

        [Test]
        public void StyleRecords()
        {
            var style = new GUIStyle();
            Assert.IsTrue(style.stretchWidth);
            Assert.IsFalse(style.stretchHeight);
            Assert.AreEqual(TextAnchor.UpperLeft, style.alignment);
            style.name = "box";
            style.fixedWidth = 40;
            var copy = new GUIStyle(style);
            style.name = "other";
            Assert.AreEqual("box", copy.name);
            Assert.AreEqual(40, copy.fixedWidth);
            // Offsets inside the style are written in place.
            IntPtr padding = (IntPtr)CallPrivate(typeof(GUIStyle), style, "GetRectOffsetPtr", 2);
            CallPrivate(typeof(GUIStyle), copy, "AssignRectOffset", 2, padding);
            Assert.Throws<NullReferenceException>(() => CallPrivate(typeof(GUIStyle), copy, "AssignRectOffset", 2, GUIProbe.StrayAddress()));
            Assert.AreEqual(new Vector2(40, copy.textLineHeight), copy.MeasureSize(GUIContent.none));
            CallPrivate(typeof(GUIStyle), style, "Cleanup");
            var error = Assert.Throws<NullReferenceException>(() => { string n = style.name; });
            Assert.AreEqual("GetRef", error.Message);
        }

        [Test]
        public void OnGUIButtonIsPressedByAScriptedClick()
        {
            var go = new GameObject("Clicker");
            var counter = go.AddComponent<ClickCounter>();
            GUIProbe.QueueEvent((int)EventType.ButtonPress, 20, 20, 0);
            GUIProbe.QueueEvent((int)EventType.ButtonRelease, 22, 21, 0);
            GUIProbe.ProcessInputEvents();
            Assert.AreEqual(1, counter.clicks);
            Assert.AreEqual(0, GUIProbe.QueuedEvents(), "used events leave the queue");
            // A release elsewhere after a press elsewhere clicks nothing and stays queued.
            GUIProbe.QueueEvent((int)EventType.ButtonPress, 300, 300, 0);
            GUIProbe.QueueEvent((int)EventType.ButtonRelease, 20, 20, 0);
            GUIProbe.ProcessInputEvents();
            Assert.AreEqual(1, counter.clicks);
            Assert.AreEqual(2, GUIProbe.QueuedEvents());
            GUIProbe.Repaint();
            Object.DestroyImmediate(go);
        }
    }
}
