using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Building, laying out and scrolling the shop's sections. The sections are
// built over three frames so that no frame does the whole job.
public partial class ShopScreen
{
    public const string ItemPrefabPath = "Shop/ShopItem";
    public const string SpecialPrefabPath = "Shop/ShopSpecial";
    public const string SpecialWidgetName = "special";
    public const string CurrencyGroup = "1";
    public const string PremiumGroup = "2";
    public const string BoosterGroup = "3";
    public const string OfferGroupA = "1";
    public const string OfferGroupB = "2";
    public const string OfferGroupC = "3";

    bool laidOutCompact;
    bool offersAlone;

    public IEnumerator OpenRoutine(GameObject itemPrefab, string section, GameObject specialPrefab = null)
    {
        int index = 0;
        if (itemPrefab != null)
        {
            if (SectionIndexByName == null)
                SectionIndexByName = new Dictionary<string, int>(2) { { CurrencySection, 0 }, { OffersSection, 1 } };
            if (section == null || !SectionIndexByName.TryGetValue(section, out index))
                index = 0;
            if (index == 0)
                yield return StartCoroutine(LoadAllSections(itemPrefab, specialPrefab));
            else
                yield return StartCoroutine(LoadOffersSection(itemPrefab));
        }
        ScrollToSection();
        yield return new WaitForFixedUpdate();
        SetRenderersShown(true);
    }

    public IEnumerator LoadAllSections(GameObject itemPrefab, GameObject specialPrefab = null)
    {
        currencyItems = BuildItems(itemPrefab, currencyContainer, CurrencyGroup);
        if (specialPrefab != null)
            specialWidget = Make(specialPrefab, specialContainer, SpecialWidgetName);
        yield return new WaitForEndOfFrame();
        premiumItems = BuildItems(itemPrefab, premiumContainer, PremiumGroup);
        yield return new WaitForEndOfFrame();
        boosterItems = BuildItems(itemPrefab, boosterContainer, BoosterGroup);
        offerItems = BuildOffers(itemPrefab, offerContainer, OfferGroupA);
        offerItems.AddRange(BuildOffers(itemPrefab, offerContainer, OfferGroupB));
        Layout(false);
    }

    public IEnumerator LoadOffersSection(GameObject itemPrefab)
    {
        offersAlone = true;
        offerItems = BuildOffers(itemPrefab, offerContainer, OfferGroupC);
        yield return new WaitForEndOfFrame();
        offerItems.AddRange(BuildOffers(itemPrefab, offerContainer, OfferGroupB));
        Layout(false);
    }

    // The compact shop: its offers alone, built in one step, laid out from
    // their own anchor.
    public IEnumerator LoadCompact(GameObject itemPrefab)
    {
        offersAlone = true;
        offerItems = BuildOffers(itemPrefab, offerContainer, OfferGroupC);
        offerItems.AddRange(BuildOffers(itemPrefab, offerContainer, OfferGroupB));
        Layout(true);
        yield break;
    }

    List<Transform> BuildItems(GameObject prefab, Transform container, string group)
    {
        var made = new List<Transform>();
        ShopPurchasableManager shop = ShopPurchasableManager.Instance;
        foreach (ShopPurchasable item in shop.entries)
        {
            if (item.group != group || item.kind == ShopPurchasable.UnlistedKind)
                continue;
            Transform widget = Make(prefab, container, item.id);
            BindRow(widget.GetComponent<ShopItemWidget>(), item, shop);
            made.Add(widget);
        }
        return made;
    }

    void BindRow(ShopItemWidget row, ShopPurchasable item, ShopPurchasableManager shop)
    {
        if (row == null)
            return;
        BindPrice(row, item.id, RowPrice(item));
        row.tapped = ConfirmPurchase;
        PurchaseButton button = row.purchaseButton;
        if (button != null)
        {
            // Granted first, paid after: a failed grant costs nothing.
            button.Grant = shop.GrantPurchase;
            button.Shortfall += PurchaseCoordinator.ReportShortfall;
        }
    }

    // What a row sells now: an upgrade priced by levels its next level (none
    // past the last), any other item its listed price.
    public static Cost RowPrice(ShopPurchasable item)
    {
        PriceCatalogue prices = PriceCatalogue.Instance;
        if (item.kind != ShopPurchasable.UpgradeKind || !prices.HasLevelCosts(item.id))
            return prices.FindCost(item.id);
        return prices.GetLevelCost(item.id, LevelOf(item.id) + 1);
    }

    static int LevelOf(string id)
    {
        return new CountedItemTable(SaveManager.Data.countedEntries).GetCount(id);
    }

    // An upgrade whose every level is bought: nothing is left to sell.
    public static bool IsFullyUpgraded(string id)
    {
        ShopPurchasable item = ShopPurchasableManager.Instance.entries.Find(e => e.id == id);
        return item != null && item.kind == ShopPurchasable.UpgradeKind && PriceCatalogue.Instance.HasLevelCosts(id) &&
               PriceCatalogue.Instance.GetLevelCost(id, LevelOf(id) + 1) == null;
    }

    // A purchase made while the shop is open (on its rows or on the upgrades
    // over it) shows on the item's row: the level held and what comes next.
    void RefreshRowsOf(EventPayload payload)
    {
        string id = payload.Is<string>(0) ? payload.Get<string>(0) : null;
        ShopPurchasable item = id != null ? ShopPurchasableManager.Instance.entries.Find(e => e.id == id) : null;
        if (item == null)
            return;
        foreach (List<Transform> section in new[] { currencyItems, premiumItems, boosterItems })
            foreach (Transform widget in section)
            {
                ShopItemWidget row = widget != null ? widget.GetComponent<ShopItemWidget>() : null;
                if (row != null && row.itemId == id)
                    BindPrice(row, id, RowPrice(item));
            }
    }

    // A price paid in the store shows the store's own text.
    static void BindPrice(ShopItemWidget row, string id, Cost price)
    {
        row.Bind(id, price);
        if (price != null && price.IsStoreProduct && row.priceText != null)
            row.priceText.Key = StorePrice(price.storeProductId);
    }

    public static string StorePrice(string productId)
    {
        return PriceTag.StorePriceText(productId);
    }

    List<Transform> BuildOffers(GameObject prefab, Transform container, string group)
    {
        var made = new List<Transform>();
        foreach (ShopOffer offer in ShopPurchasableManager.Instance.offers)
        {
            if (offer.group != group || !IsOfferAvailable(offer))
                continue;
            Transform widget = Make(prefab, container, offer.id);
            ShopItemWidget row = widget.GetComponent<ShopItemWidget>();
            if (row != null)
            {
                BindPrice(row, offer.id, PriceCatalogue.Instance.FindCost(offer.priceId));
                ShopOffer sold = offer;
                row.tapped = r => ConfirmOffer(r, sold);
            }
            made.Add(widget);
        }
        return made;
    }

    static Transform Make(GameObject prefab, Transform container, string name)
    {
        var made = (GameObject)Instantiate(prefab);
        made.name = name;
        made.transform.parent = container;
        return made.transform;
    }

    // Each list from the running y downwards, a section spacing and its
    // header between the sections. The compact mode has the offers alone,
    // from their own anchor.
    public void Layout(bool compact)
    {
        laidOutCompact = compact;
        Transform anchor = compact && compactAnchor != null ? compactAnchor : sectionAnchor;
        if (anchor == null)
            return;
        float start = anchor.localPosition.y;
        float y = compact ? Place(offerItems, start, anchor) : LayoutAll(start, anchor);
        if (scrollArea != null)
            scrollArea.ContentLength = Mathf.Abs(y - start) - scrollMargin;
        ShowNoOffersNote();
    }

    // The offers shown alone with none on sale (offline the store lists
    // none; a bought offer leaves) say so rather than show an empty page.
    void ShowNoOffersNote()
    {
        if (noOffersNote != null)
            noOffersNote.SetActive(offersAlone && !offerItems.Exists(item => item != null));
    }

    float LayoutAll(float y, Transform anchor)
    {
        y = Place(currencyItems, y, anchor);
        y = Place(premiumItems, y, anchor);
        if (specialWidget != null)
        {
            y = PlaceHeader(specialHeader, y);
            if (specialAnchor != null)
                y = specialAnchor.localPosition.y;
            y = Place(new List<Transform> { specialWidget }, y, anchor);
        }
        y = PlaceHeaderOf(boosterItems, firstCurrencyHeader, y);
        y = Place(boosterItems, y, anchor);
        y = PlaceHeaderOf(offerItems, offersHeader, y);
        return Place(offerItems, y, anchor);
    }

    // A section's header shows only above rows: the offers view builds no
    // boosters, and offline the store lists no offer.
    float PlaceHeaderOf(List<Transform> section, Transform header, float y)
    {
        bool rows = section != null && section.Exists(item => item != null);
        if (header != null)
            header.gameObject.SetActive(rows);
        return rows ? PlaceHeader(header, y) : y;
    }

    float Place(List<Transform> items, float y, Transform anchor)
    {
        foreach (Transform item in items)
        {
            if (item == null)
                continue;
            Vector3 at = anchor.localPosition;
            item.localPosition = new Vector3(at.x, y, at.z);
            y -= HeightOf(item);
        }
        return y;
    }

    // The row's own measure; the screen's item height for other widgets.
    float HeightOf(Transform item)
    {
        ShopItemWidget row = item.GetComponent<ShopItemWidget>();
        return row != null ? row.height : itemHeight;
    }

    float PlaceHeader(Transform header, float y)
    {
        y -= sectionSpacing;
        if (header != null)
        {
            Vector3 at = header.localPosition;
            header.localPosition = new Vector3(at.x, y, at.z);
        }
        return y;
    }

    // A shortfall met while this shop is open: the packs are its own rows, so
    // the panels opened over it close and it scrolls to them in place; a
    // second shop over it would leave two shops and a way back that skips
    // this one. False when it shows its offers alone (no packs to scroll to).
    public bool ScrollToSectionInPlace()
    {
        if (offersAlone || accepted || dismissed || !PopupManager.Exists)
            return false;
        List<PopupEntry> entries = PopupManager.Instance.entries;
        int at = entries.FindIndex(entry => entry.popupObject == gameObject);
        if (at < 0)
            return false;
        for (int i = entries.Count - 1; i > at; --i)
        {
            MenuPanel over = entries[i].popupObject != null ? entries[i].popupObject.GetComponent<MenuPanel>() : null;
            if (over != null && !over.accepted && !over.dismissed)
                over.Close(new EventPayload(new object[] { CancelResult }));
        }
        ScrollToSection();
        return true;
    }

    public void ScrollToSection()
    {
        if (string.IsNullOrEmpty(RequestedSection))
            return;
        float? target = SectionScroll();
        if (target.HasValue && scrollContent != null)
        {
            Vector3 at = scrollContent.localPosition;
            scrollContent.localPosition = new Vector3(at.x, target.Value, at.z);
        }
        RequestedSection = null;
    }

    float? SectionScroll()
    {
        if (RequestedSection == CurrencySection)
        {
            if (RequestedCurrencyIndex == 0)
                return 0f;
            if (RequestedCurrencyIndex == 1 && firstCurrencyHeader != null)
                return -firstCurrencyHeader.localPosition.y + sectionScrollOffset;
            if (RequestedCurrencyIndex == 2 && secondCurrencyHeader != null)
                return -secondCurrencyHeader.localPosition.y + sectionScrollOffset;
            Debug.LogError("Shop: no currency position " + RequestedCurrencyIndex);
            return null;
        }
        if (RequestedSection == OffersSection)
        {
            // The main menu's shop toggle asks for position 0: the offers
            // view opens at its top, as the currency section's 0 does.
            if (RequestedOfferIndex == 0)
                return 0f;
            if (RequestedOfferIndex == 2 && offersHeader != null)
                return -offersHeader.localPosition.y + sectionScrollOffset;
            Debug.LogError("Shop: no offer position " + RequestedOfferIndex);
            return null;
        }
        return null;
    }
}
