/*
 * Carves allocations out of one caller-supplied memory area. The front of the area holds two
 * levels of bitmaps and the free-list heads; the rest is a row of blocks that ends in a used
 * sentinel of size 0. Pool is only a view over the base pointer, so all state lives in the area
 * itself. Allocation rounds the request, finds a list through the bitmaps, unlinks its first block
 * and files any surplus again; freeing merges a block with its free neighbours before filing it.
 * Nothing here locks, so calls on one pool must not overlap.
 */
#include "engine/base/internal/Tlsf.h"

#include "engine/base/Log.h"

#include <cstdint>
#include <cstring>

namespace Orvex
{
namespace
{

typedef uint32_t Offset; // from the start of the pool's memory; 0 is the null block

const uint32_t kAlignSize = 4;
const uint32_t kSlCountLog2 = 5;
const uint32_t kSlCount = 1u << kSlCountLog2;
const uint32_t kFlShift = kSlCountLog2 + 2; // 7
const uint32_t kFlMax = 30;
const uint32_t kFlCount = kFlMax - kFlShift + 1; // 24
// Below 128 a power-of-two range cut into 32 lists would have steps finer than the 4-byte
// alignment (64 / 32 = 2), so these sizes share first level 0 in plain 4-byte steps.
const uint32_t kSmallBlockSize = 1u << kFlShift; // 128

const uint32_t kFreeBit = 1;
const uint32_t kPrevFreeBit = 2;
const uint32_t kHeaderOverhead = 4; // the size word
const uint32_t kUserOffset = 8;     // user pointer from the header start
// Counts the two free-list links, which occupy payload and exist only while a block is free. The
// 12-byte minimum payload holds both links plus the next block's PrevPhys word.
const uint32_t kBlockHeaderSize = 16;

// Control structure layout.
const uint32_t kNullBlock = 0;
// Bytes 0 to 15 are the null block's header, so list code can write links through offset 0 without
// hitting the bitmaps.
const uint32_t kFlBitmap = 16;
const uint32_t kSlBitmaps = 20;
const uint32_t kBlockHeads = kSlBitmaps + kFlCount * 4; // 116
// The first block's PrevPhys word overlaps the last list head. That word is not read as a link,
// because no block precedes the first one and its previous-free flag stays clear.
const uint32_t kFirstBlock = kTlsfControlSize - 4;      // 3184
static_assert(kBlockHeads + kFlCount * kSlCount * 4 == kTlsfControlSize, "control structure size");

int FindLastSet(uint32_t word)
{
    return word ? 31 - __builtin_clz(word) : -1;
}

int FindFirstSet(uint32_t word)
{
    return word ? __builtin_ctz(word) : -1;
}

struct Pool
{
    char* base;

    uint32_t& Word(Offset offset) const { return *reinterpret_cast<uint32_t*>(base + offset); }

    // Lies in the last four bytes of the preceding block's payload, so it is an offset only while
    // that block is free; test IsPrevFree before reading it.
    uint32_t& PrevPhys(Offset b) const { return Word(b); }
    uint32_t& SizeWord(Offset b) const { return Word(b + 4); }
    uint32_t& NextFree(Offset b) const { return Word(b + 8); }
    uint32_t& PrevFree(Offset b) const { return Word(b + 12); }
    uint32_t& FlBitmap() const { return Word(kFlBitmap); }
    uint32_t& SlBitmap(uint32_t fl) const { return Word(kSlBitmaps + fl * 4); }
    uint32_t& Head(uint32_t fl, uint32_t sl) const { return Word(kBlockHeads + (fl * kSlCount + sl) * 4); }

    uint32_t Size(Offset b) const { return SizeWord(b) & ~(kFreeBit | kPrevFreeBit); }
    void SetSize(Offset b, uint32_t size) const { SizeWord(b) = size | (SizeWord(b) & (kFreeBit | kPrevFreeBit)); }
    bool IsFree(Offset b) const { return SizeWord(b) & kFreeBit; }
    bool IsPrevFree(Offset b) const { return SizeWord(b) & kPrevFreeBit; }
    void SetFree(Offset b, bool free) const
    {
        SizeWord(b) = free ? (SizeWord(b) | kFreeBit) : (SizeWord(b) & ~kFreeBit);
    }
    void SetPrevFree(Offset b, bool free) const
    {
        SizeWord(b) = free ? (SizeWord(b) | kPrevFreeBit) : (SizeWord(b) & ~kPrevFreeBit);
    }

    Offset FromPointer(const void* p) const
    {
        return static_cast<Offset>(static_cast<const char*>(p) - base) - kUserOffset;
    }
    void* ToPointer(Offset b) const { return base + b + kUserOffset; }
    Offset Next(Offset b) const { return b + kHeaderOverhead + Size(b); }

    Offset LinkNext(Offset b) const
    {
        Offset next = Next(b);
        PrevPhys(next) = b;
        return next;
    }
    void MarkFree(Offset b) const
    {
        Offset next = LinkNext(b);
        SetPrevFree(next, true);
        SetFree(b, true);
    }
    void MarkUsed(Offset b) const
    {
        SetPrevFree(Next(b), false);
        SetFree(b, false);
    }

    // Gives the list in which a block of this size is filed. For 200 the top bit is k = 7, so sl =
    // (200 >> 2) ^ 32 = 18 and fl = 1, a list covering 200 to 203.
    static void MappingInsert(uint32_t size, uint32_t& fl, uint32_t& sl)
    {
        if (size < kSmallBlockSize)
        {
            fl = 0;
            sl = size / (kSmallBlockSize / kSlCount);
        }
        else
        {
            int k = FindLastSet(size);
            sl = (size >> (k - kSlCountLog2)) ^ kSlCount;
            fl = static_cast<uint32_t>(k) - (kFlShift - 1);
        }
    }
    // Rounds up to the next list boundary so that any block in the resulting list is large enough.
    // 460 alone maps to the list for 456 to 463, whose blocks may be too small; 460 + 7 = 467 maps
    // to 464 to 471.
    static void MappingSearch(uint32_t size, uint32_t& fl, uint32_t& sl)
    {
        if (size >= kSlCount)
            size += (1u << (FindLastSet(size) - kSlCountLog2)) - 1;
        MappingInsert(size, fl, sl);
    }

    // fl and sl must name the list that holds b, or the head and bitmap updates miss it. Null
    // neighbours need no test, since their writes land in the null block.
    void RemoveFree(Offset b, uint32_t fl, uint32_t sl) const
    {
        Offset prev = PrevFree(b);
        Offset next = NextFree(b);
        PrevFree(next) = prev;
        NextFree(prev) = next;
        if (Head(fl, sl) == b)
        {
            Head(fl, sl) = next;
            if (next == kNullBlock)
            {
                SlBitmap(fl) &= ~(1u << sl);
                if (SlBitmap(fl) == 0)
                    FlBitmap() &= ~(1u << fl);
            }
        }
    }
    void InsertFree(Offset b, uint32_t fl, uint32_t sl) const
    {
        Offset current = Head(fl, sl);
        NextFree(b) = current;
        PrevFree(b) = kNullBlock;
        PrevFree(current) = b;
        Head(fl, sl) = b;
        FlBitmap() |= 1u << fl;
        SlBitmap(fl) |= 1u << sl;
    }
    void Remove(Offset b) const
    {
        uint32_t fl, sl;
        MappingInsert(Size(b), fl, sl);
        RemoveFree(b, fl, sl);
    }
    void Insert(Offset b) const
    {
        uint32_t fl, sl;
        MappingInsert(Size(b), fl, sl);
        InsertFree(b, fl, sl);
    }

    // The remainder needs its own size word and at least 12 bytes of payload, which makes the 16.
    bool CanSplit(Offset b, uint32_t size) const { return Size(b) >= kBlockHeaderSize + size; }

    // Cuts `size` bytes off the front of b; the rest becomes a block whose
    // flags say: free, previous in use.
    Offset Split(Offset b, uint32_t size) const
    {
        // Cutting 40 off a block of 100 puts the rest at b + 44 with 100 - 44 = 56 bytes. restSize
        // has to be read before SetSize shrinks b.
        Offset rest = b + kUserOffset + size - kHeaderOverhead;
        uint32_t restSize = Size(b) - (size + kHeaderOverhead);
        SizeWord(rest) = restSize | kFreeBit;
        SetSize(b, size);
        return rest;
    }
    Offset Absorb(Offset prev, Offset b) const
    {
        // The absorbed size word becomes payload: 40 and 60 merge into 104. SetSize keeps the
        // flags of prev.
        SetSize(prev, Size(prev) + Size(b) + kHeaderOverhead);
        LinkNext(prev);
        return prev;
    }
    Offset MergePrev(Offset b) const
    {
        if (IsPrevFree(b))
        {
            Offset prev = PrevPhys(b);
            // Unlink before the size changes: Remove derives the list from the current size and
            // would look in the wrong one afterwards.
            Remove(prev);
            b = Absorb(prev, b);
        }
        return b;
    }
    Offset MergeNext(Offset b) const
    {
        Offset next = Next(b);
        // The sentinel is flagged used, which stops merging at the end of the pool.
        if (IsFree(next))
        {
            Remove(next);
            b = Absorb(b, next);
        }
        return b;
    }

    // A free block split for `size`: the rest is filed, the block's next
    // neighbour learns its predecessor is free.
    void TrimFree(Offset b, uint32_t size) const
    {
        if (CanSplit(b, size))
        {
            Offset rest = Split(b, size);
            LinkNext(b);
            // b still counts as free here; MarkUsed clears this flag once PrepareUsed hands b out.
            SetPrevFree(rest, true);
            Offset after = LinkNext(rest);
            SetPrevFree(after, true);
            Insert(rest);
        }
    }
    void TrimUsed(Offset b, uint32_t size) const
    {
        if (CanSplit(b, size))
        {
            Offset rest = Split(b, size);
            LinkNext(b);
            SetPrevFree(rest, false);
            MarkFree(rest);
            // The block behind a shrinking used block may already be free, and two free blocks
            // must not stay side by side.
            rest = MergeNext(rest);
            Insert(rest);
        }
    }

    // Moves fl and sl to the list actually chosen, which the caller needs for unlinking. It tries
    // larger lists in the same first level, then the lowest non-empty first level above.
    Offset FindSuitable(uint32_t& fl, uint32_t& sl) const
    {
        // Rounding up a request just under 2^30 yields first level 24, which has no lists.
        if (fl >= kFlCount)
            return kNullBlock;
        uint32_t slMap = SlBitmap(fl) & (~0u << sl);
        if (slMap == 0)
        {
            uint32_t flMap = fl + 1 >= 32 ? 0 : (FlBitmap() & (~0u << (fl + 1)));
            if (flMap == 0)
                return kNullBlock;
            fl = static_cast<uint32_t>(FindFirstSet(flMap));
            slMap = SlBitmap(fl);
        }
        sl = static_cast<uint32_t>(FindFirstSet(slMap));
        return Head(fl, sl);
    }

    Offset LocateFree(uint32_t size) const
    {
        uint32_t fl, sl;
        MappingSearch(size, fl, sl);
        Offset b = FindSuitable(fl, sl);
        if (b != kNullBlock)
            RemoveFree(b, fl, sl);
        return b;
    }

    void* PrepareUsed(Offset b, uint32_t size) const
    {
        if (b == kNullBlock)
            return nullptr;
        // Trim first, so that MarkUsed clears the previous-free flag of the block that follows
        // after the cut.
        TrimFree(b, size);
        MarkUsed(b);
        return ToPointer(b);
    }
};

// Returns 0 for sizes that cannot be served; otherwise 13 becomes 16 and 1 becomes the minimum of
// 12.
uint32_t AdjustRequestSize(size_t size)
{
    if (size == 0 || size >= kTlsfMaxBlockSize)
        return 0;
    uint32_t aligned = static_cast<uint32_t>((size + kAlignSize - 1) & ~size_t(kAlignSize - 1));
    return aligned < kTlsfMinBlockSize ? static_cast<uint32_t>(kTlsfMinBlockSize) : aligned;
}

} // namespace

tlsf_t tlsf_create(void* memory, size_t bytes)
{
    // The comparison comes first because the unsigned subtraction would wrap for a small area.
    size_t poolBytes = bytes < kTlsfCreateOverhead ? 0 : ((bytes - kTlsfCreateOverhead) & ~size_t(kAlignSize - 1));
    if (bytes < kTlsfCreateOverhead || poolBytes < kTlsfMinBlockSize || poolBytes > kTlsfMaxBlockSize)
    {
        PrintConsole("tlsf_create: Pool size must be between %u and %u bytes.\n",
                     static_cast<unsigned>(kTlsfCreateOverhead + kTlsfMinBlockSize),
                     static_cast<unsigned>(kTlsfCreateOverhead + kTlsfMaxBlockSize));
        return nullptr;
    }
    Pool pool{static_cast<char*>(memory)};
    memset(memory, 0, kTlsfControlSize); // null block, bitmaps and list heads

    Offset first = kFirstBlock;
    pool.SizeWord(first) = static_cast<uint32_t>(poolBytes);
    pool.SetFree(first, true);
    pool.SetPrevFree(first, false);
    pool.Insert(first);

    // The two size words, of the first block and of the sentinel, are the 8 bytes by which the
    // create overhead exceeds the control structure.
    Offset sentinel = pool.LinkNext(first);
    pool.SizeWord(sentinel) = kPrevFreeBit; // size 0, used
    return memory;
}

void tlsf_destroy(tlsf_t)
{
}

void* tlsf_malloc(tlsf_t handle, size_t size)
{
    Pool pool{static_cast<char*>(handle)};
    uint32_t adjusted = AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;
    return pool.PrepareUsed(pool.LocateFree(adjusted), adjusted);
}

void tlsf_free(tlsf_t handle, void* p)
{
    if (p == nullptr)
        return;
    Pool pool{static_cast<char*>(handle)};
    Offset b = pool.FromPointer(p);
    // Flags the following block before merging, and that flag stays right when b is absorbed.
    // Freeing 20 between free blocks of 40 and 60 gives 40 + 4 + 20 = 64, then 64 + 4 + 60 = 128.
    pool.MarkFree(b);
    b = pool.MergePrev(b);
    b = pool.MergeNext(b);
    pool.Insert(b);
}

// Null with a non-zero size means failure, and p is then still allocated; null with size 0 means p
// was freed.
void* tlsf_realloc(tlsf_t handle, void* p, size_t size)
{
    if (p != nullptr && size == 0)
    {
        tlsf_free(handle, p);
        return nullptr;
    }
    if (p == nullptr)
        return tlsf_malloc(handle, size);

    Pool pool{static_cast<char*>(handle)};
    Offset b = pool.FromPointer(p);
    Offset next = pool.Next(b);
    uint32_t current = pool.Size(b);
    uint32_t combined = current + pool.Size(next) + kHeaderOverhead;
    uint32_t adjusted = AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;

    // Moves only if the block cannot grow in place. With 40 in use and 60 free behind it, combined
    // is 104: a request for 80 stays, one for 120 moves.
    if (adjusted > current && (!pool.IsFree(next) || adjusted > combined))
    {
        void* moved = tlsf_malloc(handle, size);
        if (moved != nullptr)
        {
            memcpy(moved, p, current < size ? current : size);
            tlsf_free(handle, p);
        }
        return moved;
    }
    if (adjusted > current)
    {
        pool.MergeNext(b);
        // The block after the merged one still carries a previous-free flag from the absorbed
        // neighbour; this clears it.
        pool.MarkUsed(b);
    }
    pool.TrimUsed(b, adjusted);
    return p;
}

size_t tlsf_block_size(const void* p)
{
    if (p == nullptr)
        return 0;
    uint32_t word = *reinterpret_cast<const uint32_t*>(static_cast<const char*>(p) - kHeaderOverhead);
    return word & ~(kFreeBit | kPrevFreeBit);
}

void tlsf_walk_pool(tlsf_t handle, tlsf_walker walker, void* context)
{
    Pool pool{static_cast<char*>(handle)};
    // b's size is read again after the callback returns, so a walker must not free or resize
    // blocks.
    for (Offset b = kFirstBlock; pool.Size(b) != 0; b = pool.Next(b))
    {
        if (walker != nullptr)
            walker(pool.ToPointer(b), pool.Size(b), pool.IsFree(b) ? 0 : 1, context);
        else
            PrintConsole("\t%p %s size: %x (%p)\n", pool.ToPointer(b), pool.IsFree(b) ? "free" : "used",
                         static_cast<unsigned>(pool.Size(b)), static_cast<void*>(pool.base + b));
    }
}

} // namespace Orvex
