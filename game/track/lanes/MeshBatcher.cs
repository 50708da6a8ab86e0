using OrvexEngine;

public class MeshBatcher : ScriptableObject
{
}
