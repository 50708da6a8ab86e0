namespace OrvexEngine.UI
{
    // Returns the character to insert at index, or 0 to refuse it.
    public delegate char CharValidator(string text, int index, char addedChar);
}
