using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A second set of the racer's parts that can be shown and hidden.
public sealed class ExtraModelPart : MonoBehaviour
{
}
