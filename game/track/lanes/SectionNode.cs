using System.Collections.Generic;
using OrvexEngine;

// A node of a chain of placed-section records.
public class SectionNode
{
    public int value;
    public SectionNode next;
    public int number;
    public GameObject objectA;
    public GameObject objectB;
    public GameObject objectC;
    public int mark;

    public void Mark(int n)
    {
        mark = n + 1;
    }

    public SectionNode GetLast()
    {
        SectionNode node = this;
        while (node.next != null)
            node = node.next;
        return node;
    }

    public int GetLastValue()
    {
        return GetLast().value;
    }

    public void DestroyChain()
    {
        for (SectionNode node = this; node != null; node = node.next)
        {
            if (node.objectB != null)
                Object.Destroy(node.objectB);
            if (node.objectA != null)
                Object.Destroy(node.objectA);
        }
    }

    public static SectionNodeSummary Collect(SectionNode start)
    {
        var summary = new SectionNodeSummary
        {
            objects = new List<GameObject>(),
            numbers = new List<int>(),
            extras = new List<GameObject>()
        };
        for (SectionNode node = start; node != null; node = node.next)
        {
            if (node.mark != 0)
            {
                ++summary.count;
                summary.objects.Add(node.objectB);
                summary.numbers.Add(node.number);
                summary.extras.Add(node.objectC);
            }
            node.objectB = null;
            node.number = 0;
            summary.lastValue = node.value;
        }
        return summary;
    }
}
