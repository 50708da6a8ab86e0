using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Effects of the sound service: one-shots, tracked loops, positional sounds,
// their stops and the ducking of tracked sounds. All need the effects option.
public partial class GameAudio
{
    const int RolloffLinear = 1;

    // A volume factor below 1 plays the sound quieter than its table volume.
    public void PlaySound(string key, float pan = 0f, float? pitch = null, float delay = 0f, float volumeFactor = 1f)
    {
        SoundDefinition definition = PlayableEffect(key);
        if (definition == null)
            return;
        AudioSource source = GetIdleSource(oneShotSources);
        StartCooldown(definition);
        source.volume = GetVolume(key) * volumeFactor;
        source.pitch = pitch ?? GetPitch(key);
        source.pan = pan;
        source.bypassEffects = true;
        source.loop = false;
        source.clip = definition.GetClip();
        if (source.clip != null)
            source.PlayDelayed(delay);
    }

    public void PlayTracked(string key, bool loop, float pan = 0f)
    {
        SoundDefinition definition = PlayableEffect(key);
        if (definition == null)
            return;
        AudioSource source = GetIdleSource(loopSources);
        StartCooldown(definition);
        source.volume = GetVolume(key);
        source.pitch = GetPitch(key);
        source.pan = pan;
        source.loop = loop;
        source.clip = definition.GetClip();
        if (source.clip != null)
            source.Play();
        IncrementPlayCount(key);
        trackedSources.Add(source);
    }

    public void StopTracked(string key)
    {
        SoundDefinition definition = GetDefinition(key);
        if (definition == null || definition.clip == null)
            return;
        foreach (AudioSource source in loopSources)
        {
            if (source == null || source.clip != definition.clip)
                continue;
            source.Stop();
            source.clip = null;
            trackedSources.Remove(source);
            ReleasePlayCount(key);
        }
    }

    public void PlayAt(string key, GameObject target, bool loop, float pan, float maxDistance,
                       float? pitch = null, float delay = 0f, float volumeFactor = 0f)
    {
        SoundDefinition definition = PlayableEffect(key);
        if (definition == null || target == null)
            return;
        AudioSource source = null;
        foreach (AudioSource candidate in target.GetComponents<AudioSource>())
            if (!candidate.isPlaying)
            {
                source = candidate;
                break;
            }
        if (source == null)
        {
            source = target.AddComponent<AudioSource>();
            source.playOnAwake = false;
        }
        float volume = GetVolume(key);
        source.volume = volumeFactor != 0f ? volume * volumeFactor : volume;
        source.pitch = pitch ?? GetPitch(key);
        source.clip = definition.GetClip();
        source.loop = loop;
        source.pan = pan;
        source.rolloffMode = (AudioRolloffMode)RolloffLinear;
        source.maxDistance = maxDistance;
        source.dopplerLevel = 0f;
        if (source.clip != null)
            source.PlayDelayed(delay);
        if (loop)
        {
            IncrementPlayCount(key);
            trackedSources.Add(source);
        }
        StartCooldown(definition);
        if (!loop)
            StartCoroutine(UnloadWhenDone(source));
    }

    // Holds no state: one serves every wait of every playing sound.
    WaitForEndOfFrame endOfFrame;

    IEnumerator UnloadWhenDone(AudioSource source)
    {
        while (source != null && source.isPlaying)
            yield return endOfFrame ?? (endOfFrame = new WaitForEndOfFrame());
        if (source == null || source.clip == null)
            yield break;
        string name = source.clip.name;
        SoundDefinition definition;
        int count;
        if (definitions.TryGetValue(name, out definition) && !definition.autoUnload &&
            playCounts.TryGetValue(name, out count) && count == 1)
        {
            UnloadSound(name);
            DecrementPlayCount(name);
        }
    }

    public void StopSound(string key, List<AudioSource> sources, float fadeTime, float endFactor)
    {
        SoundDefinition definition = GetDefinition(key);
        if (definition == null)
            return;
        foreach (AudioSource source in sources.ToArray())
        {
            if (source == null || source.clip == null || source.clip.name != key)
                continue;
            if (fadeTime > 0f)
            {
                StartCoroutine(FadeOutAndStop(key, definition, source, fadeTime, endFactor));
                continue;
            }
            source.Stop();
            trackedSources.Remove(source);
            if (definition.autoUnload && PlayCount(key) > 1)
                DecrementPlayCount(key);
        }
    }

    IEnumerator FadeOutAndStop(string key, SoundDefinition definition, AudioSource source, float fadeTime, float endFactor)
    {
        float v = source.volume;
        yield return StartCoroutine(Fade(source, v, v * (v * endFactor), fadeTime));
        if (source == null)
            yield break;
        source.Stop();
        trackedSources.Remove(source);
        if (definition.autoUnload)
            DecrementPlayCount(key);
    }

    public void StopAllTracked()
    {
        for (int i = trackedSources.Count - 1; i >= 0; --i)
        {
            if (trackedSources[i] == null)
                trackedSources.RemoveAt(i);
            else
                trackedSources[i].Stop();
        }
    }

    public void ResumeAllTracked()
    {
        foreach (AudioSource source in trackedSources)
            if (source != null)
                source.Play();
    }

    public void DuckTracked(float factor, float fadeTime)
    {
        trackedDucked = true;
        foreach (AudioSource source in trackedSources)
            if (source != null)
                StartCoroutine(DuckOneTracked(source, factor, fadeTime));
    }

    public void RestoreTracked()
    {
        trackedDucked = false;
    }

    // The ducked level is v squared times the factor, as the sound data was tuned.
    IEnumerator DuckOneTracked(AudioSource source, float factor, float fadeTime)
    {
        float v = source.volume;
        float ducked = v * (v * factor);
        yield return StartCoroutine(Fade(source, v, ducked, fadeTime));
        while (trackedDucked)
            yield return null;
        if (source == null)
            yield break;
        yield return StartCoroutine(Fade(source, source.volume, v, fadeTime));
    }

    // A linear volume fade that ends exactly on its target.
    protected IEnumerator Fade(AudioSource source, float from, float to, float duration)
    {
        for (float elapsed = 0f; elapsed < duration;)
        {
            yield return null;
            elapsed += Time.deltaTime;
            if (source == null)
                yield break;
            source.volume = Mathf.Lerp(from, to, elapsed / duration);
        }
        if (source != null)
            source.volume = to;
    }

    int PlayCount(string key)
    {
        int count;
        return playCounts.TryGetValue(key, out count) ? count : 0;
    }

    public void IncrementPlayCount(string key)
    {
        playCounts[key] = PlayCount(key) + 1;
    }

    public void DecrementPlayCount(string key)
    {
        if (key == null)
            return;
        playCounts[key] = Mathf.Max(0, PlayCount(key) - 1);
    }

    // One stopped tracked play: the last one of a manually unloaded sound
    // releases its clip.
    void ReleasePlayCount(string key)
    {
        SoundDefinition definition;
        if (PlayCount(key) == 1 && definitions.TryGetValue(key, out definition) && !definition.autoUnload)
            UnloadSound(key);
        else
            DecrementPlayCount(key);
    }

    public void UnloadSound(string key)
    {
        SoundDefinition definition = GetDefinition(key);
        if (definition == null)
            return;
        if (definition.clip == null)
        {
            Debug.Log("GameAudio: sound " + key + " is not loaded");
            return;
        }
        SoundClips.Unload(definition.clip);
        definition.clip = null;
        DecrementPlayCount(key);
    }

    public void ReleaseClip(AudioSource source)
    {
        if (source != null && source.clip != null)
            ReleasePlayCount(source.clip.name);
    }

    public void StopSource(AudioSource source)
    {
        if (source == null)
            return;
        source.Stop();
        source.clip = null;
    }

    public void StopAndUnload(AudioSource source)
    {
        if (source == null)
            return;
        source.Stop();
        if (source.clip != null)
            UnloadSound(source.clip.name);
        source.clip = null;
    }
}
