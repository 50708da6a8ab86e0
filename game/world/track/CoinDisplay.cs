using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The display part of a coin; its state goes back to 0 when the coin is
// taken from the pool.
public sealed class CoinDisplay : MonoBehaviour
{
    public int state;
}
