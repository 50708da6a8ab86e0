namespace OrvexEngine.UI
{
    public enum CharFilter
    {
        NoFilter = 0,
        WholeNumber = 1,
        FractionNumber = 2,
        LettersDigits = 3,
        PersonName = 4,
        MailAddress = 5,
    }
}
