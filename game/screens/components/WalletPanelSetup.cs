using System.Collections;
using OrvexEngine;

// The wallet panel's set-up by its spawner: each of its seven parts shown as
// its option says, then the balance shown once the shop's data is in, and
// kept up to date while the panel lives.
public partial class WalletPanel
{
    public const int OptionCount = 7;
    public const string BalanceFormat = "N0";

    // The parts the options switch, in the options' order; any may be absent.
    public GameObject[] parts = new GameObject[0];
    public bool[] options = new bool[OptionCount];
    public bool offerShown;

    public void Setup(bool[] settings)
    {
        options = new bool[OptionCount];
        for (int i = 0; i < OptionCount && settings != null && i < settings.Length; ++i)
            options[i] = settings[i];
        for (int i = 0; i < parts.Length && i < OptionCount; ++i)
        {
            if (parts[i] != null)
                parts[i].SetActive(options[i]);
        }
        if (ShopPurchasableManager.Instance.GetLoadResponse().done)
            ShowShopOffer();
        else
            StartCoroutine(WaitForShopData());
    }

    public IEnumerator WaitForShopData()
    {
        while (!ShopPurchasableManager.Instance.GetLoadResponse().done)
            yield return new WaitForEndOfFrame();
        ShowShopOffer();
    }

    // The balances, and again at each change of either currency.
    public void ShowShopOffer()
    {
        if (!offerShown)
        {
            EventBus.AddListener(PlayerSaveData.CounterAChangedEvent, this, p => RefreshBalance());
            EventBus.AddListener(PlayerSaveData.CounterBChangedEvent, this, p => RefreshBalance());
        }
        offerShown = true;
        RefreshBalance();
    }

    public void RefreshBalance()
    {
        if (balanceLabel != null)
            balanceLabel.Key = CurrencyWallet.Instance.First.ToString(BalanceFormat, PlayerNumbers.Culture);
        if (secondBalanceLabel != null)
            secondBalanceLabel.Key = CurrencyWallet.Instance.Second.ToString(BalanceFormat, PlayerNumbers.Culture);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
