#pragma once

// How the channel plays its interface sounds: the channel's owner supplies
// an engine, the view registers its sounds by name, plays and releases
// them. Not owned by the channel; may throw, and the channel ignores that.

#include <string>

namespace channel
{

class HalveryChannelAudioEngine
{
public:
    virtual ~HalveryChannelAudioEngine() = default;
    virtual void loadSound(const std::string& path, const std::string& name) = 0;
    virtual void unloadSound(const std::string& name) = 0;
    virtual void playSound(const std::string& name) = 0;
};

} // namespace channel
