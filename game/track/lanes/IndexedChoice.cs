using OrvexEngine;

// The world-section manager.
public partial class IndexedChoice : SingletonBehaviour<IndexedChoice>
{
}
