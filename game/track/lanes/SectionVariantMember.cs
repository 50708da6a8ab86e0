using System.Collections.Generic;
using OrvexEngine;

// A section object that belongs to one variant; the number is written when
// the section's variants are numbered.
public class SectionVariantMember : MonoBehaviour
{
    public int variant;
}
