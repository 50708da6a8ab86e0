using System.Collections.Generic;

public sealed class BackendScore
{
    public string userName;
    public double value;
    // A decimal integer.
    public string rank;
    public string scoreId;
    public List<BackendDocument> documents = new List<BackendDocument>();
}
