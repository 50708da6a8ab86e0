namespace OrvexEngine.UI
{
    // Presets that set line mode, input kind, keyboard and filter together.
    public enum TextContentKind
    {
        Free = 0,
        FreeCorrected = 1,
        WholeNumber = 2,
        FractionNumber = 3,
        LettersDigits = 4,
        PersonName = 5,
        MailAddress = 6,
        Masked = 7,
        MaskedDigits = 8,
        Tailored = 9,
    }
}
