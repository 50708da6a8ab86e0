// One entry of a two-key integer table.
[System.Serializable]
public class KeyPairValue
{
    public string firstKey;
    public string secondKey;
    public int value;
}
