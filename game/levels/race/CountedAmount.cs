using OrvexEngine;

// A counted-item award: the units collected.
public sealed class CountedAmount
{
    public float amount;

    public CountedAmount(float amount)
    {
        this.amount = amount;
    }
}
