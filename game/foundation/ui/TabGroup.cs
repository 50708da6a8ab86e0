using System.Collections.Generic;
using OrvexEngine;

// A row of tab items of which one is selected; clicking an item's button selects it.
public class TabGroup : BaseBehaviour
{
    public List<TabItem> items = new List<TabItem>();
    public TabItem selected;

    public bool Contains(TabItem item)
    {
        return item != null && items.Contains(item);
    }

    public void Select(TabItem item)
    {
        if (!Contains(item))
        {
            Debug.LogWarning("TabGroup: the item is not one of this group's");
            return;
        }
        foreach (TabItem each in items)
            if (each != null)
                each.SetState(each == item ? TabItem.Selected : TabItem.NotSelected);
        selected = item;
    }

    public override void Start()
    {
        foreach (TabItem item in items)
            if (item != null && item.button != null)
                item.button.Clicked += OnItemClicked;
        Select(selected);
    }

    public void OnItemClicked(ClickButton button)
    {
        foreach (TabItem item in items)
        {
            if (item != null && item.button == button)
            {
                Select(item);
                return;
            }
        }
        Debug.LogWarning("TabGroup: the clicked button belongs to no item");
    }
}
