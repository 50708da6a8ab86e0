#pragma once

// The local cloud's bundle host: every bundle file of a content folder (the
// game's built Raw folder, or a copy of it) under "<prefix>/bundles/<folder>/
// <name>.bundle", as the game's bundle URLs name them (the folder's own
// bundles also under "<prefix>/bundles/shared/", where the game's loader
// asks for its shared start-up bundles), and the manifest
// "<prefix>/bundles/manifest.json" the game's downloader reads. The manifest
// lists the bundles of the folder's sub-folders as categories (folder ->
// bundle name -> version); a version comes from the file's bytes, so a
// rebuilt bundle is fetched again and an unchanged one stays in the game's
// cache. The routes are fixed at start; the bytes are read per request, so a
// file damaged or removed later is served as it is now (removed: 404). A
// bundle delay holds each bundle's answer that long (a slow host); the
// manifest answers at once. The PNG pictures of the folder's "cards"
// folder are served under "<prefix>/bundles/cards/<name>.png", where the
// game's cards ask for them by id; they are not bundles, so the manifest
// does not list them and they come without the delay. The timed events'
// pictures of its "events" folder, PNG or JPEG files named by the event's id alone,
// are served the same way under "<prefix>/bundles/events/<id>", and the
// PNG pictures of its "share" folder (the shared video's) under
// "<prefix>/bundles/share/<name>.png". A spoiler, given, changes every answer before it
// leaves (a host that serves broken content).

#include "tests/fake_cloud/FakeCloud.h"

#include <functional>
#include <string>
#include <vector>

namespace fakecloud
{

class ContentHost
{
public:
    static constexpr const char* BUNDLE_EXTENSION = ".bundle";
    static constexpr const char* SHARED_FOLDER = "shared";
    static constexpr const char* CARD_FOLDER = "cards";
    static constexpr const char* PICTURE_EXTENSION = ".png";
    static constexpr const char* EVENT_FOLDER = "events";
    static constexpr const char* SHARE_FOLDER = "share";
    // Told whether the answer is the manifest's; may change it.
    using Spoiler = std::function<void(bool manifest, Answer&)>;

    // fileDelayMs: how long each bundle's and picture's answer is held.
    ContentHost(FakeCloud& cloud, const std::string& prefix, const std::string& folder, int fileDelayMs = 0,
                Spoiler spoiler = {});

    const std::string& manifest() const { return m_manifest; }
    // The served places below "bundles/", e.g. "characters/rider.bundle".
    const std::vector<std::string>& places() const { return m_places; }
    // The served pictures below "bundles/", e.g. "cards/spring.png" and
    // "events/spring".
    const std::vector<std::string>& pictures() const { return m_pictures; }

    // The version the manifest gives bytes of a bundle: positive, never 1
    // (the version the game assumes for a bundle it never installed).
    static int versionOf(const std::string& bytes);

private:
    Answer serve(const std::string& place) const;
    Answer servePicture(const std::string& place) const;
    Answer serveFile(const std::string& place, const std::string& what, const std::string& contentType) const;

    std::string m_folder;
    int m_fileDelayMs;
    Spoiler m_spoiler;
    std::string m_manifest;
    std::vector<std::string> m_places;
    std::vector<std::string> m_pictures;
};

} // namespace fakecloud
