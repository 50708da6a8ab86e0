/*
 * Turns the kit's numbers into something a caller can use: a result code into a readable sentence,
 * and a sample format into its width in bytes. Both functions are pure lookups that keep no state,
 * take no lock and accept a plain int, so a value outside the enums is an expected input with a
 * defined answer. The two do not depend on each other; BytesPerSample is declared in KitTypes.h
 * beside the formats it measures, while ErrorText has its own header.
 */
#include "platform/audio/ErrorText.h"

#include "platform/audio/KitTypes.h"

namespace platform::audio
{
namespace
{
// The position in the table is the code, so the order is the contract: kErrBadCommand is 2 and
// picks the third string. An entry inserted in the middle would shift the text of every later
// code, and the numbers at the line ends are only comments that the compiler does not check. The
// explicit size rejects surplus strings at compile time, but one string too few compiles and
// leaves a null pointer in the last place. A new code 96 therefore needs its string at the end and
// kResultCount raised to 97 in the same change.
constexpr const char* kTexts[kResultCount] = {
    "No errors.",                                                    // 0
    "An output buffer could not be allocated.",                      // 1
    "The command is not valid in the kit's current state.",          // 2
    "The audio input or output device failed.",                      // 3
    "A sub-sound's DSP unit could not be made.",                     // 4
    "The channel group was already attached.",                       // 5
    "A CD-drive operation failed.",                                  // 6
    "A CD-drive operation failed to initialise.",                    // 7
    "No CD drive is present.",                                       // 8
    "No free channel was available to play on.",                     // 9
    "The output could not be locked.",                               // 10
    "A unit's format does not match its input.",                     // 11
    "The effect units could not be connected.",                      // 12
    "An effect unit cannot be used in this position.",               // 13
    "The effect unit was not found.",                                // 14
    "The effect unit is of the wrong type.",                         // 15
    "The file holds data that is not valid.",                        // 16
    "A file could not be read.",                                     // 17
    "The file could not be opened.",                                 // 18
    "The file is shorter than expected.",                            // 19
    "The file cannot be seeked.",                                    // 20
    "The storage medium was removed.",                               // 21
    "The end of the data was reached.",                              // 22
    "The file was not found.",                                       // 23
    "The file is not one of the kit's formats.",                     // 24
    "The data could not be opened as the format it was said to be.", // 25
    "A network request failed.",                                     // 26
    "The server answered with an error.",                            // 27
    "The requested resource is not available over the network.",     // 28
    "The network connection could not be made.",                     // 29
    "The network stream timed out.",                                 // 30
    "The output could not be started.",                              // 31
    "The hardware's maximum was exceeded.",                          // 32
    "A hardware resource could not be created.",                     // 33
    "The operation is not supported by the hardware.",               // 34
    "The kit met an error of its own.",                              // 35
    "The handle does not refer to a live object.",                   // 36
    "A parameter was not valid.",                                    // 37
    "A position is outside the sound.",                              // 38
    "The speaker position is not valid.",                            // 39
    "A system call was interrupted.",                                // 40
    "An error occurred that should not happen.",                     // 41
    "The operation was made with a value that is out of range.",     // 42
    "Not enough memory.",                                            // 43
    "The memory could not be locked.",                               // 44
    "The memory lock was not released.",                             // 45
    "An early-stage memory limit was reached.",                      // 46
    "The system does not support this operation.",                   // 47
    "Too many sub-sounds were asked for.",                           // 48
    "Sub-sounds cannot be used here.",                               // 49
    "The sound is not a stream.",                                    // 50
    "The sound is still being opened.",                              // 51
    "The kit could not allocate an internal object.",                // 52
    "The driver reported an error.",                                 // 53
    "The data is not ready yet.",                                    // 54
    "The output's channel count is not supported.",                  // 55
    "The output device was lost.",                                   // 56
    "The output mixer format is not supported.",                     // 57
    "The output's exclusive mode was refused.",                      // 58
    "The output handle is not valid.",                               // 59
    "The output could not be initialised.",                          // 60
    "No output driver is available.",                                // 61
    "The output's sample rate is not supported.",                    // 62
    "The output's speaker mode is not supported.",                   // 63
    "A plug-in could not be loaded.",                                // 64
    "A plug-in is missing a resource.",                              // 65
    "A plug-in's version does not match.",                           // 66
    "The record device failed.",                                     // 67
    "A reverb instance is already in use.",                          // 68
    "A sub-sound is still in use.",                                  // 69
    "A sub-sound was already added.",                                // 70
    "A sub-sound cannot be moved.",                                  // 71
    "The sub-sound's format does not match.",                        // 72
    "An HTTP tag could not be read.",                                // 73
    "Too many effect inputs.",                                       // 74
    "Too many effect outputs.",                                      // 75
    "A thread could not be started.",                                // 76
    "The name is too long.",                                         // 77
    "The kit was used before it was initialised.",                   // 78
    "The operation is not supported.",                               // 79
    "The kit is being updated from another thread.",                 // 80
    "The kit's version does not match.",                             // 81
    "An event could not be found.",                                  // 82
    "An event failed.",                                              // 83
    "An event's memory is exhausted.",                               // 84
    "An event's internal state is wrong.",                           // 85
    "An event was made with too many instances.",                    // 86
    "An event's guide could not be found.",                          // 87
    "An event's data is out of date.",                               // 88
    "A music event failed.",                                         // 89
    "A music segment could not be found.",                           // 90
    "A music engine is not initialised.",                            // 91
    "A music sample is not available.",                              // 92
    "A sound bank is missing.",                                      // 93
    "The kit reached an internal limit.",                            // 94
    "The kit's record of the device is out of date.",                // 95
};
} // namespace

// The result is never null while the table is full, and it points at a string literal, so the
// caller must not free or modify it and may keep the pointer for as long as it likes. No
// formatting or allocation takes place, which lets it be called while reporting a memory failure.
const char* ErrorText(int result)
{
    // Both ends need the test because the parameter is a signed int: -1 would index before the
    // table and 96 just past it. kResultCount is itself 96, so the count gets the fallback text,
    // not an entry of its own.
    if (result < 0 || result >= kResultCount)
        return "Unknown error.";
    return kTexts[result];
}

// Gives the width of one sample of one channel, not of a whole frame. A frame is this times the
// channel count: stereo kFormatPCM16 takes 2 * 2 = 4 bytes, so 1000 such frames take 4000 bytes.
int BytesPerSample(int format)
{
    switch (format)
    {
    case kFormatPCM8:
        return 1;
    case kFormatPCM16:
        return 2;
    // 24-bit samples are counted as three packed bytes, with no padding to four, so they cannot be
    // read as an array of 32-bit integers.
    case kFormatPCM24:
        return 3;
    // Integer and float samples share this width, so the size alone does not tell the two apart;
    // code that converts samples has to look at the format.
    case kFormatPCM32:
    case kFormatFloat:
        return 4;
    // kFormatNone and unknown numbers end here. Zero means that there is no known width, so a
    // caller that divides a byte length by the result must test for it first.
    default:
        return 0;
    }
}

} // namespace platform::audio
