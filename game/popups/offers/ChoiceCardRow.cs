using System;
using System.Collections.Generic;
using OrvexEngine;

// The item choice's cards: one copy of the card template per item the track
// object offers, side by side around the row's centre, each with its item's
// name (the first table's record) and calling back with the item's id when
// its toolkit item is clicked. While it lives it is the popups' choice cards.
public class ChoiceCardRow : MonoBehaviour, IChoiceCards
{
    public GameObject cardTemplate;
    public float spacing = 90f;
    public readonly List<GameObject> cards = new List<GameObject>();

    public void Awake()
    {
        PopupServices.ChoiceCards = this;
        if (cardTemplate != null)
            cardTemplate.SetActive(false);
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(PopupServices.ChoiceCards, this))
            PopupServices.ChoiceCards = null;
    }

    public void Show(TrackObject trackObject, Action<string> choose, Action<string> watchVideo, Action<string> buy)
    {
        foreach (GameObject card in cards)
            if (card != null)
                Destroy(card);
        cards.Clear();
        if (cardTemplate == null)
        {
            Debug.LogError("ChoiceCardRow: no card template for " + trackObject.id);
            return;
        }
        int count = trackObject.itemIds.Count;
        for (int i = 0; i < count; ++i)
        {
            string id = trackObject.itemIds[i];
            DefinitionEntry record = GameDataTables.Instance.TryGetEntry(0, id);
            if (record == null)
            {
                Debug.LogError("ChoiceCardRow: the item " + id + " of " + trackObject.id + " is not in the first table");
                continue;
            }
            var card = (GameObject)Instantiate(cardTemplate);
            card.name = cardTemplate.name + " " + id;
            card.transform.parent = transform;
            card.transform.localPosition = new Vector3((i - (count - 1) * 0.5f) * spacing, 0f, 0f);
            card.SetActive(true);
            foreach (LocalizedTextMesh label in card.GetComponentsInChildren<LocalizedTextMesh>(true))
                label.Key = LocalizationStringTable.Instance.GetString(record.nameKey);
            UIItem[] items = card.GetComponentsInChildren<UIItem>(true);
            if (items.Length > 0)
                items[0].onClick += b => choose(id);
            cards.Add(card);
        }
    }
}
