// How a coin row lies about its anchor.
public enum CoinRowMode
{
    Centred = 0,
    Forward = 1,
}
