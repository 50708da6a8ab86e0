using System.Collections;
using OrvexEngine;

// Music, ambience and stingers of the sound service: crossfades with an
// overlap, curve-driven changes, and ducking of the music under stingers.
public partial class GameAudio
{
    const float StingerFadeShare = 0.1f;
    const float DefaultStopFade = 0.1f;

    public void PlayMusic(string key, float fadeTime, float overlap = 0f, bool instant = false, string introKey = null)
    {
        if (musicChanging)
        {
            Debug.Log("GameAudio: a music change is running; " + key + " is refused");
            return;
        }
        if (!MusicOn || IsMusicPlaying(key))
            return;
        StartCoroutine(ChangeMusic(key, fadeTime, overlap, instant, introKey));
    }

    // The old track fades over the first L seconds, the new one from S = fade - L
    // to the end: overlap 1 runs both together, overlap 0 one after the other.
    public static void MusicFadeTimes(float fadeTime, float overlap, out float fadeOut, out float fadeInStart)
    {
        float o = Mathf.Clamp01(overlap);
        fadeOut = fadeTime * (1f - 0.5f * (1f - o));
        fadeInStart = fadeTime - fadeOut;
    }

    IEnumerator ChangeMusic(string key, float fadeTime, float overlap, bool instant, string introKey)
    {
        musicChanging = true;
        AudioClip clip = GetClip(key);
        AudioSource next = FirstIdle(musicSources);
        AudioSource old = FirstPlaying(musicSources);
        float length, start;
        MusicFadeTimes(fadeTime, overlap, out length, out start);
        float extra = 0f;
        AudioSource intro = null;
        if (introKey != null)
        {
            intro = GetIdleSource(oneShotSources);
            intro.volume = GetVolume(introKey);
            intro.bypassEffects = true;
            intro.loop = false;
            intro.clip = GetClip(introKey);
            if (intro.clip != null)
                extra = intro.clip.length - length;
            else
                intro = null;
        }
        if (next == null)
        {
            next = GetIdleSource(musicSources);
        }
        if (old != null && clip != null)
        {
            float u = old.volume;
            PrepareMusic(next, clip);
            float elapsed = 0f;
            while (elapsed < fadeTime + extra)
            {
                elapsed += Time.deltaTime;
                if (elapsed < length)
                    old.volume = Mathf.Lerp(u, 0f, elapsed / length);
                else
                    old.volume = 0f;
                if (intro != null && elapsed >= start && !intro.isPlaying)
                {
                    intro.Play();
                    intro = null;
                }
                if (elapsed >= start + extra)
                {
                    if (!next.isPlaying)
                        next.Play();
                    next.volume = Mathf.Lerp(0f, GetVolume(key), (elapsed - start - extra) / length);
                }
                if (instant)
                    break;
                yield return null;
            }
            if (!next.isPlaying)
                next.Play();
            next.volume = GetVolume(key);
            old.volume = 0f;
            StopAndUnload(old);
        }
        else if (clip != null)
        {
            PrepareMusic(next, clip);
            next.Play();
            if (!instant)
                yield return StartCoroutine(Fade(next, 0f, GetVolume(key), fadeTime));
            next.volume = GetVolume(key);
        }
        musicChanging = false;
    }

    void PrepareMusic(AudioSource source, AudioClip clip)
    {
        source.loop = true;
        source.clip = clip;
        source.bypassEffects = false;
        source.volume = 0f;
    }

    public void PlayMusicWithCurves(string key, AnimationCurve fadeOut, AnimationCurve fadeIn, float duration)
    {
        if (musicChanging)
        {
            Debug.Log("GameAudio: a music change is running; " + key + " is refused");
            return;
        }
        if (!MusicOn || IsMusicPlaying(key))
            return;
        StartCoroutine(ChangeMusicWithCurves(key, fadeOut, fadeIn, duration));
    }

    IEnumerator ChangeMusicWithCurves(string key, AnimationCurve fadeOut, AnimationCurve fadeIn, float duration)
    {
        musicChanging = true;
        AudioClip clip = GetClip(key);
        AudioSource old = FirstPlaying(musicSources);
        AudioSource next = GetIdleSource(musicSources);
        float u = old != null ? old.volume : 0f;
        if (clip != null)
        {
            PrepareMusic(next, clip);
            next.Play();
            for (float elapsed = 0f; elapsed < duration; elapsed += Time.deltaTime)
            {
                float t = elapsed / duration;
                next.volume = GetVolume(key) * fadeIn.Evaluate(t);
                if (old != null)
                    old.volume = u * fadeOut.Evaluate(t);
                yield return null;
            }
            next.volume = GetVolume(key);
            if (old != null)
            {
                old.volume = 0f;
                StopAndUnload(old);
            }
        }
        musicChanging = false;
    }

    public void StopMusic(float fadeTime)
    {
        foreach (AudioSource source in musicSources.ToArray())
        {
            if (fadeTime == 0f)
                StopAndUnload(source);
            else
                StartCoroutine(FadeOutMusic(source, fadeTime < 0f ? DefaultStopFade : fadeTime));
        }
    }

    IEnumerator FadeOutMusic(AudioSource source, float fadeTime)
    {
        yield return StartCoroutine(Fade(source, source.volume, 0f, fadeTime));
        StopAndUnload(source);
    }

    public void PlayAmbience(string key, float duration)
    {
        if (ambienceChanging)
        {
            Debug.Log("GameAudio: an ambience change is running; " + key + " is refused");
            return;
        }
        if (!EffectsOn || IsAmbiencePlaying(key))
            return;
        StartCoroutine(ChangeAmbience(key, duration));
    }

    IEnumerator ChangeAmbience(string key, float duration)
    {
        ambienceChanging = true;
        AudioClip clip = GetClip(key);
        AudioSource old = FirstPlaying(ambienceSources);
        AudioSource next = GetIdleSource(ambienceSources);
        if (clip != null)
        {
            next.loop = true;
            next.clip = clip;
            next.volume = 0f;
            next.Play();
            float u = old != null ? old.volume : 0f;
            float target = GetVolume(key);
            for (float elapsed = 0f; elapsed < duration; elapsed += Time.deltaTime)
            {
                next.volume = Mathf.Lerp(0f, target, elapsed / duration);
                if (old != null)
                    old.volume = Mathf.Lerp(u, 0f, elapsed / duration);
                yield return null;
            }
            next.volume = target;
            if (old != null)
                StopAndUnload(old);
        }
        ambienceChanging = false;
    }

    public void PlayStinger(string key, float duckVolume, bool relative)
    {
        if (!EffectsOn)
            return;
        if (duckActive)
        {
            PlaySound(key);
            return;
        }
        StartCoroutine(Stinger(key, duckVolume, relative));
    }

    IEnumerator Stinger(string key, float duckVolume, bool relative)
    {
        duckActive = true;
        AudioSource music = FirstPlaying(musicSources);
        AudioSource source = GetIdleSource(oneShotSources);
        source.volume = GetVolume(key);
        source.pitch = GetPitch(key);
        source.loop = false;
        source.clip = GetClip(key);
        if (source.clip == null)
        {
            duckActive = false;
            yield break;
        }
        float length = source.clip.length;
        float fade = length * StingerFadeShare;
        source.Play();
        if (music != null)
        {
            float m = music.volume;
            float target = relative ? m * duckVolume : duckVolume;
            yield return StartCoroutine(Fade(music, m, target, fade));
            yield return StartCoroutine(Hold(length - fade));
            yield return StartCoroutine(Fade(music, target, m, fade));
        }
        while (source != null && source.isPlaying)
            yield return null;
        StopSource(source);
        duckActive = false;
    }

    static IEnumerator Hold(float seconds)
    {
        for (float elapsed = 0f; elapsed < seconds; elapsed += Time.deltaTime)
            yield return null;
    }

    public void DuckMusic(float duckVolume, float fadeTime, bool relative)
    {
        if (!EffectsOn)
            return;
        StartCoroutine(DuckUntilReleased(duckVolume, fadeTime, relative));
    }

    IEnumerator DuckUntilReleased(float duckVolume, float fadeTime, bool relative)
    {
        while (duckActive)
            yield return new WaitForEndOfFrame();
        duckActive = true;
        AudioSource music = FirstPlaying(musicSources);
        if (music != null)
        {
            float m = music.volume;
            float target = relative ? m * duckVolume : duckVolume;
            yield return StartCoroutine(Fade(music, m, target, fadeTime));
            duckReleased = false;
            while (!duckReleased)
                yield return null;
            yield return StartCoroutine(Fade(music, target, m, fadeTime));
        }
        duckActive = false;
    }

    public void ReleaseMusicDuck()
    {
        duckReleased = true;
    }
}
