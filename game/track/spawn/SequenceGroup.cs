using System.Collections.Generic;

// One group of the sequence table: its piece names and how many picks a
// visit makes, in order, as a shuffled cycle or at random.
public class SequenceGroup
{
    public const int Sequential = 0;
    public const int ShuffledCycle = 1;
    public const int RandomPick = 2;

    public string Name;
    public List<string> Items = new List<string>();
    public int Mode;
    public int Count;
    public int Cursor;

    public void AddItem(string name)
    {
        Items.Add(name);
    }

    public string Next(System.Random generator)
    {
        string result;
        int count = Items.Count;
        if (Mode == ShuffledCycle)
        {
            if (Cursor == 0)
            {
                for (int i = 0; i < count; ++i)
                {
                    int j = generator.Next() % count;
                    string swap = Items[i];
                    Items[i] = Items[j];
                    Items[j] = swap;
                }
            }
            result = Items[Cursor % count];
        }
        else if (Mode == RandomPick)
        {
            result = Items[generator.Next() % count];
        }
        else
        {
            // A count beyond the items starts over instead of running off the list.
            result = Items[Cursor % count];
        }
        ++Cursor;
        return result;
    }

    public bool IsExhausted
    {
        get { return Cursor >= Count; }
    }

    public void Reset()
    {
        Cursor = 0;
    }
}
