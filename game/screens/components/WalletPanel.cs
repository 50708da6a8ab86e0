using System.Collections;
using OrvexEngine;

// The wallet panel's notices of currency gained and spent: a short notice
// with the amount and, when the panel has one, an effect played over it.
public partial class WalletPanel : BaseBehaviour
{
    public const string GainPrefix = "+";
    public const string GainSequence = "wallet_gain";
    public const string SpendSequence = "wallet_spend";
    public const string EffectSequence = "wallet_effect";
    public const string BalanceSeparator = " / ";

    // Holds a LocalizedTextMesh and a SequencePlayer among its children.
    public GameObject noticeObject;
    public SequencePlayer effectSequence;
    public LocalizedTextMesh balanceLabel;
    // The second currency's balance, where the panel shows it.
    public LocalizedTextMesh secondBalanceLabel;
    public bool animationRunning;

    // Replaces the open panels with the popup; touches reach nothing else until it closes.
    public static IEnumerator ShowPopupHoldingInput(PopupDescriptor request, bool deep)
    {
        EventBus.Broadcast(PopupInput.HeldEvent, true);
        EventBus.Broadcast(ContentMapNode.TouchInputEvent, false);
        try
        {
            yield return PopupManager.Instance.ShowAfterBroadcast(request, 0f, 0f, 0f, false, null, deep);
        }
        finally
        {
            EventBus.Broadcast(ContentMapNode.TouchInputEvent, true);
            EventBus.Broadcast(PopupInput.HeldEvent, false);
        }
    }

    public IEnumerator AnimateGain(int amount)
    {
        return AnimateNotice(GainPrefix + PlayerNumbers.Whole(amount), GainSequence, true);
    }

    public IEnumerator AnimateSpend(int amount)
    {
        if (balanceLabel != null)
        {
            CurrencyWallet wallet = CurrencyWallet.Instance;
            balanceLabel.Key = PlayerNumbers.Whole(wallet.First - 1) + BalanceSeparator +
                               wallet.Second.ToString(PlayerNumbers.Culture);
        }
        return AnimateNotice(PlayerNumbers.Whole(amount), SpendSequence, false);
    }

    IEnumerator AnimateNotice(string text, string noticeSequence, bool gain)
    {
        LocalizedTextMesh label = FirstInChildren<LocalizedTextMesh>(noticeObject);
        SequencePlayer sequence = FirstInChildren<SequencePlayer>(noticeObject);
        if (label != null)
            label.Key = text;
        noticeObject.SetActive(true);
        if (effectSequence != null)
        {
            effectSequence.gameObject.SetActive(true);
            if (sequence != null)
                sequence.PlayByName(noticeSequence, false);
            yield return effectSequence.PlayByName(EffectSequence, false);
            effectSequence.gameObject.SetActive(false);
        }
        if (gain)
            animationRunning = false;
        noticeObject.SetActive(false);
    }

    static T FirstInChildren<T>(GameObject root) where T : Component
    {
        T[] found = root.GetComponentsInChildren<T>(true);
        return found.Length > 0 ? found[0] : null;
    }
}
