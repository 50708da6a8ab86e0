namespace OrvexEngine.UI
{
    // Stores a property's new value only on a real change, so that the caller
    // reacts (dirty marks, state updates) only then.
    public static class PropertySetHelper
    {
        // Exact, component by component: the smallest difference is a change.
        public static bool SetColor(ref Color field, Color value)
        {
            if (field.r == value.r && field.g == value.g && field.b == value.b && field.a == value.a)
                return false;
            field = value;
            return true;
        }

        // The type's own Equals: NaN equals NaN, 0 equals -0, vectors compare exactly.
        public static bool SetValue<T>(ref T field, T value) where T : struct
        {
            if (field.Equals(value))
                return false;
            field = value;
            return true;
        }

        // Engine objects compare by their native object, so a destroyed one equals null.
        public static bool SetReference<T>(ref T field, T value) where T : class
        {
            if ((field == null && value == null) || (field != null && field.Equals(value)))
                return false;
            field = value;
            return true;
        }
    }
}
