/*
 * Holds the one table that ties a clip's name to its container, its loop flag and the function
 * that makes it. Lookups by name and listings both read this table, and file names are derived
 * from its entries.
 */
#include "content/audio/generator/SampleClips.h"

namespace Orvex::sampleaudio
{
const std::vector<ClipRecipe>& ClipRecipes()
{
    // Built on the first call and constant afterwards, so pointers to its entries stay valid until
    // the program exits.
    static const std::vector<ClipRecipe> recipes = {
        {"music_menu", Container::kOggVorbis, true, &MakeMenuMusic},
        {"music_race", Container::kOggVorbis, true, &MakeRaceMusic},
        {"engine_hum", Container::kWav, true, &MakeEngineHum},
        {"coin", Container::kWav, false, &MakeCoin},
        {"powerup", Container::kWav, false, &MakePowerup},
        {"powerup_loop", Container::kWav, true, &MakePowerupLoop},
        {"boost", Container::kWav, false, &MakeBoost},
        {"crash", Container::kWav, false, &MakeCrash},
        {"jump", Container::kWav, false, &MakeJump},
        {"countdown_beep", Container::kWav, false, &MakeCountdownBeep},
        {"countdown_go", Container::kWav, false, &MakeCountdownGo},
        {"finish", Container::kWav, false, &MakeFinish},
        {"click", Container::kWav, false, &MakeClick},
    };
    return recipes;
}

const ClipRecipe* FindClipRecipe(const std::string& name)
{
    // Compares the text exactly, so case matters and an extension prevents a match.
    for (const ClipRecipe& recipe : ClipRecipes())
        if (name == recipe.name)
            return &recipe;
    return nullptr;
}

std::string ClipFileName(const ClipRecipe& recipe)
{
    return std::string(recipe.name) + (recipe.container == Container::kWav ? ".wav" : ".ogg");
}
} // namespace Orvex::sampleaudio
