using OrvexEngine;

// The five section service objects: made once by the first manager to
// wake and kept for the process.
public partial class IndexedChoice
{
    public const int GroupRegistryCapacity = 7;

    static MeshBatcher batcher;
    static FramedInstantiator instantiator;
    static SectionGroupRegistry groupRegistry;
    static VariantSelector variants;
    static SectionDisposer disposer;

    public static MeshBatcher Batcher
    {
        get { return batcher; }
    }

    public static FramedInstantiator Instantiator
    {
        get { return instantiator; }
    }

    public static SectionGroupRegistry GroupRegistry
    {
        get { return groupRegistry; }
    }

    public static VariantSelector Variants
    {
        get { return variants; }
    }

    public static SectionDisposer Disposer
    {
        get { return disposer; }
    }

    public static void CreateServices()
    {
        if (disposer == null)
        {
            disposer = ScriptableObject.CreateInstance<SectionDisposer>();
            disposer.Init();
        }
        if (groupRegistry == null)
        {
            groupRegistry = ScriptableObject.CreateInstance<SectionGroupRegistry>();
            groupRegistry.Init(GroupRegistryCapacity, disposer);
        }
        if (batcher == null)
            batcher = ScriptableObject.CreateInstance<MeshBatcher>();
        if (instantiator == null)
            instantiator = ScriptableObject.CreateInstance<FramedInstantiator>();
        if (variants == null)
            variants = ScriptableObject.CreateInstance<VariantSelector>();
    }
}
