public delegate void SectionPlacedCallback(SectionRecord request, SectionNamePair names);
