using System.Collections.Generic;
using OrvexEngine;

// The shop's list of upgradable items: one row per entry, the placed row
// the first and the pattern of the others (each a row's spacing below the
// one before), each set up for its entry. It is the rows' list controller:
// it hears which row the player selected.
public class UpgradeShopList : MonoBehaviour
{
    public UpgradeShopRow rowTemplate;
    public List<ShopEntry> entries = new List<ShopEntry>();

    readonly List<UpgradeShopRow> rows = new List<UpgradeShopRow>();

    public string SelectedId { get; private set; }

    public List<UpgradeShopRow> Rows
    {
        get { return rows; }
    }

    public void Start()
    {
        Build();
    }

    public void Build()
    {
        if (rowTemplate == null)
        {
            Debug.LogError("UpgradeShopList: " + name + " has no row to set up");
            return;
        }
        for (int i = 0; i < entries.Count; ++i)
        {
            ShopEntry entry = entries[i];
            UpgradeShopRow row = i < rows.Count ? rows[i] : MakeRow(i);
            row.onSelected = OnRowSelected;
            row.Setup(entry);
            Debug.Log("UpgradeShopList: row " + entry.id + " set up");
        }
    }

    UpgradeShopRow MakeRow(int index)
    {
        UpgradeShopRow row = rowTemplate;
        if (index > 0)
        {
            Transform placed = rowTemplate.transform;
            var made = (GameObject)Instantiate(rowTemplate.gameObject);
            made.transform.parent = placed.parent;
            made.transform.localPosition = placed.localPosition - new Vector3(0f, index * rowTemplate.RowSpacing, 0f);
            row = made.GetComponent<UpgradeShopRow>();
        }
        rows.Add(row);
        return row;
    }

    void OnRowSelected(string id)
    {
        SelectedId = id;
        Debug.Log("UpgradeShopList: " + id + " selected");
    }
}
