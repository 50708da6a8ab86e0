using System;

namespace OrvexEngine
{
    // A game object may hold only one script component of a class that
    // carries this (or of a class derived from it).
    [AttributeUsage(AttributeTargets.Class, Inherited = false, AllowMultiple = false)]
    public sealed class OnePerGameObjectAttribute : Attribute
    {
    }
}
