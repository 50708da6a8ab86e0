using System;

namespace OrvexEngine
{
    // Marks a script class that belongs to the editor: it cannot be added
    // to a game object in the player.
    [AttributeUsage(AttributeTargets.Class, Inherited = false, AllowMultiple = false)]
    public sealed class EditorScriptAttribute : Attribute
    {
    }
}
