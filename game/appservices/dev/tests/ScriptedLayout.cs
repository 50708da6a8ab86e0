using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // Stands in for the engine's GUI in one panel pass: records what was
    // drawn, answers true for the pressed caption and hands typed text to
    // every text field.
    public sealed class ScriptedLayout : IDevLayout
    {
        public string pressed;
        public string typed;
        public Vector2 scrolledTo;
        public readonly List<string> drawn = new List<string>();
        public readonly List<string> buttons = new List<string>();
        public readonly List<string> labels = new List<string>();

        public ScriptedLayout(string pressed = null)
        {
            this.pressed = pressed;
        }

        public bool Button(string caption)
        {
            buttons.Add(caption);
            drawn.Add("button " + caption);
            return caption == pressed;
        }

        public void Label(string text)
        {
            labels.Add(text);
            drawn.Add("label " + text);
        }

        public string TextField(string text)
        {
            drawn.Add("field " + text);
            return typed ?? text;
        }

        public void Space(float pixels) { drawn.Add("space " + pixels); }

        public Vector2 BeginScrollView(Vector2 scroll)
        {
            drawn.Add("begin scroll");
            return scrolledTo;
        }

        public void EndScrollView() { drawn.Add("end scroll"); }
    }
}
