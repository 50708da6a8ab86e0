using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// One opening: the draw, the grant by prize type and the save.
public partial class MysteryBoxPanel
{
    public const string FirstCurrencyTemplate = "box_prize_first";
    public const string SecondCurrencyTemplate = "box_prize_second";
    public const string ThirdBalanceTemplate = "box_prize_third";
    public const string WalletTemplate = "box_prize_wallet";
    public const string VariantTemplate = "box_prize_variant";
    public const string CountedTemplate = "box_prize_counted";
    public const string ItemTemplate = "box_prize_item";
    public const string NothingTemplate = "box_prize_nothing";
    public const string AmountPlaceholder = "amount";
    public const string NamePlaceholder = "name";
    public const string VariantPlaceholder = "variant";
    public const string PrizePicturePrefix = "Sprites/Prizes/";
    public const string ItemPicturePrefix = "Sprites/Riders/";
    public const string BoardPicturePrefix = "Sprites/Boards/";
    public const string PrizeModelVariant = "menu";
    // The draw gives up after this many unacceptable prizes rather than loop forever.
    public const int MaxDraws = 100;

    public GameObject prizeModelHolder;

    // Opens one box; named apart from the screen's own Open, which shows the panel.
    public void OpenBox()
    {
        if (openSequence != null)
            openSequence.PlayByName(OpenSequence, true);
        bool typeOne = Data.BoxesOfTypeOne > 0;
        busy = true;
        if (Stock <= 0)
        {
            busy = false;
            return;
        }
        EventBus.Broadcast(BoxOpenedEvent);
        MysteryBoxPrize prize = Draw(typeOne ? 1 : 0);
        if (prize == null)
        {
            // Nothing to give: the box stays in stock.
            busy = false;
            return;
        }
        if (typeOne)
            Data.BoxesOfTypeOne -= 1;
        else
            Data.BoxesOfTypeZero -= 1;
        Award(prize);
        SaveManager.Save();
        StartCoroutine(Reveal());
    }

    MysteryBoxPrize Draw(int boxType)
    {
        if (PopupServices.MysteryBoxes == null)
        {
            Debug.LogError("MysteryBoxPanel: no box tables to draw from");
            return null;
        }
        for (int i = 0; i < MaxDraws; ++i)
        {
            MysteryBoxPrize prize = PopupServices.MysteryBoxes.Draw(boxType);
            if (prize != null && IsPrizeAcceptable(prize))
                return prize;
        }
        Debug.LogError("MysteryBoxPanel: no acceptable prize in " + MaxDraws + " draws");
        return null;
    }

    public static bool IsPrizeAcceptable(MysteryBoxPrize prize)
    {
        if (prize.type == 4)
            return !Data.HasItemVariant(0, prize.id, prize.variantId);
        if (prize.type == 6)
            return Data.FindOwnedItem(1, prize.id) == null;
        return true;
    }

    void Award(MysteryBoxPrize prize)
    {
        int amount = prize.amount;
        switch (prize.type)
        {
        case 0:
            amount = Data.DoubleCounterA ? amount * 2 : amount;
            Data.SetCounterA(Data.counterA + amount);
            ShowPrize(0, FirstCurrencyTemplate, AmountPair(amount), PrizePicturePrefix + "first");
            break;
        case 1:
            Data.SetCounterB(Data.counterB + amount);
            ShowPrize(1, SecondCurrencyTemplate, AmountPair(amount), PrizePicturePrefix + "second");
            break;
        case 2:
            ShowPrize(2, NothingTemplate, AmountPair(amount), PrizePicturePrefix + "nothing");
            break;
        case 3:
            Data.ThirdBalance += amount;
            ShowPrize(2, ThirdBalanceTemplate, AmountPair(amount), PrizePicturePrefix + "third");
            break;
        case 4:
            AwardVariant(prize);
            break;
        case 5:
            new CountedItemTable(Data.countedEntries).AddCount(prize.id, amount);
            CountedItem counted = CountedItemCatalog.TryGetItem(prize.id);
            ShowPrize(2, CountedTemplate, new Dictionary<string, string>
            {
                { NamePlaceholder, counted != null ? Text(counted.titleKey) : prize.id },
                { AmountPlaceholder, PlayerNumbers.Whole(amount) },
            }, PrizePicturePrefix + prize.id);
            break;
        case 6:
            Data.AddItemVariant(1, prize.id, PlayerSaveData.DefaultVariantId, false, true, true);
            DefinitionEntry board = GameDataTables.Instance.TryGetEntry(1, prize.id);
            ShowPrize(3, ItemTemplate, new Dictionary<string, string> { { NamePlaceholder, board != null ? Text(board.nameKey) : prize.id } },
                      BoardPicturePrefix + (board != null ? board.spriteCollection : prize.id));
            break;
        case 7:
            CurrencyWallet.Add(amount);
            ShowPrize(2, WalletTemplate, AmountPair(amount), PrizePicturePrefix + "wallet");
            break;
        default:
            Debug.LogError("MysteryBoxPanel: prize type " + prize.type + " grants nothing");
            return;
        }
        EventBus.Broadcast(EconomyEvent, SourceCode, SourceDetail, amount, ReasonCode, ModelPresenter.CurrentModelName);
    }

    void AwardVariant(MysteryBoxPrize prize)
    {
        Data.AddItemVariant(0, prize.id, prize.variantId, false, true, true);
        DefinitionEntry item = GameDataTables.Instance.TryGetEntry(0, prize.id);
        ShowPrize(3, VariantTemplate, new Dictionary<string, string>
        {
            { NamePlaceholder, item != null ? Text(item.nameKey) : prize.id },
            { VariantPlaceholder, prize.variantId ?? string.Empty },
        }, ItemPicturePrefix + (item != null ? item.spriteCollection : prize.id));
        if (AssetBundleLoader.Exists)
            StartCoroutine(AssetBundleLoader.Instance.CreateLoadRoutine(0, prize.id, PrizeModelVariant,
                prizeModelHolder != null ? prizeModelHolder.transform : null, null, OnPrizeModelLoaded, 1));
    }

    void OnPrizeModelLoaded(GameObject model)
    {
        if (model == null)
            return;
        model.SetActive(true);
        Animator animator = model.GetComponent<Animator>();
        if (animator != null)
            animator.SetBool(ItemPreviewPanel.FirstTableFlag, true);
    }

    static string Text(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    static Dictionary<string, string> AmountPair(int amount)
    {
        return new Dictionary<string, string> { { AmountPlaceholder, PlayerNumbers.Whole(amount) } };
    }

    void ShowPrize(int group, string template, Dictionary<string, string> replacements, string picture)
    {
        if (group < prizeGroups.Length)
            SetShown(prizeGroups[group], true);
        if (prizeText != null)
            prizeText.Key = LocalizationStringTable.Instance.GetStringWithReplacements(template, replacements);
        if (prizeSprite != null)
            LocalizedSprite.LoadSpriteCollection(prizeSprite, picture, true);
    }

    IEnumerator Reveal()
    {
        PlayBoxViews(RevealSequence);
        while (IsAnyBoxAnimating())
            yield return null;
        RefreshCount();
        // Every prize stays on show for the opening's pause, half of it in
        // the open-all chain; then the next box, or the panel closes itself.
        yield return new WaitForSeconds(autoOpen ? openDuration / 2f : openDuration);
        busy = false;
        if (Stock > 0)
            StartCoroutine(Intro());
        else
            Close(new EventPayload(new object[0]));
    }
}
