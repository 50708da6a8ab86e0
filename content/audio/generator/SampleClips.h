#pragma once

// The sample game's clips by name: how each is made and how it is stored.
// Music is Ogg Vorbis (the streamed kind of a shipped game), effects are
// 16-bit WAV. Loops wrap their notes round their end, so they join without
// a click.

#include "content/audio/generator/SampleSynth.h"

#include <string>
#include <vector>

namespace Orvex::sampleaudio
{
enum class Container
{
    kWav,
    kOggVorbis,
};

struct ClipRecipe
{
    const char* name;
    Container container;
    bool loop;
    Clip (*make)();
};

const std::vector<ClipRecipe>& ClipRecipes();
// Null when no clip has that name.
const ClipRecipe* FindClipRecipe(const std::string& name);
// "<name>.wav" or "<name>.ogg".
std::string ClipFileName(const ClipRecipe& recipe);

// The recipes themselves (SampleMusic.cpp, SampleEffects.cpp).
Clip MakeMenuMusic();
Clip MakeRaceMusic();
Clip MakeEngineHum();
Clip MakeCoin();
Clip MakePowerup();
Clip MakePowerupLoop();
Clip MakeBoost();
Clip MakeCrash();
Clip MakeJump();
Clip MakeCountdownBeep();
Clip MakeCountdownGo();
Clip MakeFinish();
Clip MakeClick();

} // namespace Orvex::sampleaudio
