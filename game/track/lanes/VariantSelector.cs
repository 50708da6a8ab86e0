using OrvexEngine;

public class VariantSelector : ScriptableObject
{
}
