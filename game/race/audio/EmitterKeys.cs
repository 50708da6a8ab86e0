// The sound key of each emitter sound id; ids 0, 2, 3 and 20 have none and
// some ids share a key.
public static class EmitterKeys
{
    public static string[] Build(int count)
    {
        var keys = new string[count];
        for (int id = 1; id < count; ++id)
        {
            if (id == 2 || id == 3 || id == 20)
                continue;
            keys[id] = "emitter_" + id;
        }
        keys[12] = keys[7];
        return keys;
    }
}
