// The runtime's Boehm build asks its collector for the card table each time
// it loads an ahead-of-time image, and that collector, which keeps none,
// aborts on the question. The link routes the call here (--wrap), which
// answers as a collector without a card table: no shift, no mask, no table.
#include <stddef.h>

unsigned char* __wrap_mono_gc_get_card_table(int* shift_bits, void** card_mask);

unsigned char* __wrap_mono_gc_get_card_table(int* shift_bits, void** card_mask)
{
    *shift_bits = 0;
    *card_mask = NULL;
    return NULL;
}
