using OrvexEngine;

// Race-time offer to buy a continue under a countdown that taps hurry.
// Closes accepted when paid, cancelled when the time runs out or the
// currency purchase fails; the first outcome is final.
public class QuickContinuePanel : MenuPanel
{
    public TextLabel balanceText;
    public SlicedSprite countdownBar;
    public ClickButton hurryButton;
    public PriceTag priceTag;
    public int barMinWidth;
    public int barMaxWidth;
    public float duration;
    public float hurryStep = 1.0f;
    public float timeLeft;
    public float countdownSpeed;
    public bool purchasePending;

    bool ended;

    public override bool ClosesOnBackKey
    {
        get { return false; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        Cost cost = SingletonBehaviour<RaceSession>.Exists ? SingletonBehaviour<RaceSession>.Instance.continueCost : null;
        if (priceTag != null)
        {
            priceTag.Purchased += OnPurchased;
            priceTag.Shortfall += OnShortfall;
            priceTag.SetCost(cost);
        }
        if (balanceText != null)
            balanceText.Text = PlayerNumbers.Whole(SaveManager.Data.counterB);
        timeLeft = duration;
        countdownSpeed = 1.0f;
        if (hurryButton != null)
        {
            hurryButton.Clicked -= OnHurry;
            hurryButton.Clicked += OnHurry;
        }
    }

    void OnHurry(ClickButton button)
    {
        countdownSpeed += hurryStep;
    }

    void OnPurchased(PriceTag tag)
    {
        ended = true;
        accepted = true;
    }

    void OnShortfall(PriceTag tag, bool secondShort)
    {
        if (ended)
            return;
        purchasePending = true;
        StorePurchaseFlow.Current.Begin(tag, secondShort);
    }

    public void Update()
    {
        if (ended)
            return;
        if (purchasePending)
        {
            int state = StorePurchaseFlow.Current.State;
            if (state == StorePurchaseFlow.Busy)
                return;
            purchasePending = false;
            // A second shortfall here must not start another purchase.
            if (state == StorePurchaseFlow.Succeeded && priceTag != null && priceTag.Buy())
                Close(new EventPayload(new object[] { AcceptResult }));
            else
                Close(new EventPayload(new object[] { CancelResult }));
            return;
        }
        timeLeft -= Time.deltaTime * countdownSpeed;
        if (timeLeft > 0f)
        {
            if (countdownBar != null && duration > 0f)
                countdownBar.SetDimensions((barMaxWidth - barMinWidth) * (timeLeft / duration) + barMinWidth, countdownBar.height);
        }
        else
        {
            Close(new EventPayload(new object[] { CancelResult }));
        }
    }

    public override void Close(EventPayload result)
    {
        ended = true;
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
    }

    public override void OnDestroy()
    {
        if (priceTag != null)
        {
            priceTag.Purchased -= OnPurchased;
            priceTag.Shortfall -= OnShortfall;
        }
        if (hurryButton != null)
            hurryButton.Clicked -= OnHurry;
        base.OnDestroy();
    }
}
