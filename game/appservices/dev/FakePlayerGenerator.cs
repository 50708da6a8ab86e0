using System.Collections.Generic;
using System.Globalization;
using System.Text;
using OrvexEngine;

// Invents players for filling a test leaderboard: names put together from
// fragments, ten-digit ids and scores, all from the engine's random source.
public class FakePlayerGenerator
{
    public const string NameSeparator = " ";

    public List<string> firstFragments = new List<string>();
    public List<string> lastFragments = new List<string>();
    public List<string> suffixes = new List<string>();

    void Fill()
    {
        firstFragments.AddRange(new[] { "an", "bel", "cor", "da", "el", "fin", "gar", "hal", "is", "jo", "ka",
                                        "lor", "mi", "nor", "ol", "pa", "quin", "ro", "sa", "tor", "ul", "ven" });
        lastFragments.AddRange(new[] { "ash", "brook", "cald", "dun", "ford", "gale", "holm", "ing", "kirk", "lay",
                                       "mere", "nash", "ock", "pike", "rid", "stow", "thorp", "wick", "yard" });
        suffixes.AddRange(new[] { "son", "ton", "ley", "by", "ham", "well", "worth" });
    }

    public FakePlayer Generate()
    {
        if (firstFragments.Count == 0)
            Fill();
        string first = Capitalised(Fragments(firstFragments, Random.Range(2, 4)));
        string last = Capitalised(Fragments(lastFragments, Random.Range(1, 3)));
        if (Random.Range(0, 100) > 50)
            last += suffixes[Random.Range(0, suffixes.Count)];
        var player = new FakePlayer();
        player.name = first + NameSeparator + last;
        player.id = Random.Range(10, 99).ToString(CultureInfo.InvariantCulture) +
                    Random.Range(10000000, 99999999).ToString(CultureInfo.InvariantCulture);
        float score = Random.Range(100, 3000000);
        player.score = double.Parse(score.ToString("R", CultureInfo.InvariantCulture), CultureInfo.InvariantCulture);
        Debug.Log("FakePlayer " + player.id + " " + player.name + " " + player.score);
        return player;
    }

    static string Fragments(List<string> from, int count)
    {
        var text = new StringBuilder();
        for (int i = 0; i < count; ++i)
            text.Append(from[Random.Range(0, from.Count)]);
        return text.ToString();
    }

    static string Capitalised(string text)
    {
        return text.Length == 0 ? text : char.ToUpper(text[0], CultureInfo.InvariantCulture) + text.Substring(1);
    }
}
