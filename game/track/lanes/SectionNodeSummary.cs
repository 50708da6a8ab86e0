using System.Collections.Generic;
using OrvexEngine;

public struct SectionNodeSummary
{
    public int count;
    public List<GameObject> objects;
    public List<int> numbers;
    public List<GameObject> extras;
    public int lastValue;
}
