// A group of texts that refreshes when the platform's language changes.
public interface ILocalizationListener
{
    void Refresh();
}
