using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A part of the racer's model that blinks while it is protected.
public sealed class ModelPart : MonoBehaviour
{
}
