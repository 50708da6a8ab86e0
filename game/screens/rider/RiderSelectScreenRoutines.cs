using System.Collections;
using OrvexEngine;

// The rider screen's flows: model loads one after another (one loads, one
// more waits, later requests end at once), the panel toggle, the unlock
// confirmation and the rider information popup.
public partial class RiderSelectScreen
{
    public const float InfoPopupDepth = -10.0f;
    public const string BuyRiderMessage = "rider_buy";

    public IEnumerator LoadModel(bool applyRequested)
    {
        if (loadRunning)
            yield break;
        loadRunning = true;
        while (modelLoading)
            yield return new WaitForEndOfFrame();
        loadRunning = false;
        modelLoading = true;
        string rider = CurrentRiderId;
        string variant = GetCurrentVariant();
        if (applyRequested && !string.IsNullOrEmpty(RequestedVariantId))
        {
            variant = RequestedVariantId;
            LastVariantByRider[rider] = variant;
        }
        if (playOutSequence && sequences != null)
        {
            playOutSequence = false;
            yield return sequences.PlayByName(OutSequenceName, false);
        }
        playOutSequence = false;
        Transform parent = modelParent != null ? modelParent.transform : null;
        yield return StartCoroutine(Services.LoadModel(rider, variant, parent, currentModel, OnModelLoaded));
        // A load that found no model must not hold up every later one.
        modelLoading = false;
    }

    public IEnumerator TogglePanels()
    {
        SequencePlayer shown = panelBShown ? panelA : panelB;
        SequencePlayer hidden = panelBShown ? panelB : panelA;
        if (shown != null)
        {
            shown.gameObject.SetActive(true);
            shown.PlayByName(InSequenceName, true);
        }
        if (hidden != null)
        {
            yield return hidden.PlayByName(OutSequenceName, true);
            hidden.gameObject.SetActive(false);
        }
        panelBShown = !panelBShown;
    }

    // Declined, nothing is granted or spent.
    public IEnumerator ConfirmUnlock()
    {
        DefinitionEntry definition = CurrentDefinition;
        Cost cost = Services.Price(CurrentRiderId, PlayerSaveData.DefaultVariantId);
        string nameKey = definition != null ? definition.nameKey : CurrentRiderId;
        PopupDescriptor request = Services.ConfirmUnlockRequest(nameKey, BuyRiderMessage, definition);
        if (PopupManager.Exists)
            yield return PopupManager.Instance.Show(request);
        if (request.result == 1)
            BuyConfirmed(cost);
    }

    // Pays for the confirmed rider only once it was granted.
    void BuyConfirmed(Cost cost)
    {
        if (!CurrencyWallet.Instance.CanAfford(cost))
        {
            PurchaseCoordinator.ReportShortfall(buyButton, cost != null && SaveManager.Data.counterB < cost.secondAmount);
            return;
        }
        OwnedItemsSnapshot before = OwnedItemsSnapshot.Take(SaveManager.Data, 0);
        try
        {
            CompleteUnlock(cost);
        }
        catch (System.Exception e)
        {
            Debug.LogError("Rider screen: the unlock of " + CurrentRiderId + " failed: " + e.Message);
            before.Restore(SaveManager.Data);
            return;
        }
        CurrencyWallet.TrySpend(cost);
        SaveManager.Save();
    }

    // Started by a button message with the text to show.
    public IEnumerator ShowRiderInfoRoutine(string text)
    {
        if (carousel != null)
            carousel.SetLocked(true);
        if (PopupManager.Exists)
            yield return PopupManager.Instance.Show(Services.RiderInfoRequest(CurrentRiderId, text), 0f, 0f, InfoPopupDepth);
        if (carousel != null)
            carousel.SetLocked(false);
    }
}
