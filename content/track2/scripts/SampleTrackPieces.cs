using OrvexEngine;

namespace Sample
{
    // Logs what the track's pieces do: the lane the chase's start trigger
    // names, what the chase, the tween, the camera zone and the track's text
    // announce, where the mirror post's
    // slider comes to rest, when the opponent zone eases the computer racers
    // off, what the missions count of the gate's trigger, the drone gate's
    // announcement, where the pad piece's swing bar turns, how many of its
    // lights are lit and posts stand, the flare a tap makes and the
    // spectator the race counts among its racers ("second-track" lines).
    // What the lane network answers for the fork's side lanes and when the
    // player rides beside its lay-by, the styles a start banner laid shows
    // and the chase's fence chain's pieces are logged.
    // Logs the straight's lanterns the player bursts (each gone while its
    // section is laid), how far the blimp has drifted once it is 30 on and
    // when the start's lights have shown each of their frames.
    public class SampleTrackPieces : MonoBehaviour
    {
        public string mirrorSliderPath = "Mirror Post/Mirror Slider";
        public string sideDecorName = "Side Decor";
        public string swingBarName = "Swing Bar";
        public string flareName = "Tap Flare";
        public string spectatorFlagPath = "Spectator/Spectator Flag";
        public string cartName = "Loose Cart";
        public string cameraNudgeName = "Camera Nudge";
        public string bannerName = "Start Banner";
        public string chainName = "Fence Chain";
        public string lanternName = "Lantern";
        public string blimpName = "Blimp";
        public float blimpDriftLogged = 30f;
        public string startLightsName = "Start Lights";
        public string checkpointClip = "Checkpoint Wave";

        bool chasing;
        bool inRangeLogged;
        int lastInRangeFrame = -2;
        int chaseFrame;
        Transform mirrorSlider;
        float mirrorFarthest;
        bool mirrorLogged;
        bool easingLogged;
        GameObject newestSection;
        PoseCurveAnimator swingBar;
        bool swingLogged;
        bool lightsLogged;
        bool flareLogged;
        bool flareAwaited;
        ParentRacerLink spectatorFlag;
        bool spectatorLogged;
        bool sparklerPaused;
        Transform cart;
        Vector3 cartLaidAt;
        bool cartRollLogged;
        bool cartPushLogged;
        readonly System.Collections.Generic.List<CameraApproachMover> nudges = new System.Collections.Generic.List<CameraApproachMover>();
        readonly System.Collections.Generic.List<CameraApproachMover> nudgesLogged = new System.Collections.Generic.List<CameraApproachMover>();
        readonly System.Collections.Generic.List<GameObject> sectionsSeen = new System.Collections.Generic.List<GameObject>();
        readonly System.Collections.Generic.List<SpurSpline> spursSeen = new System.Collections.Generic.List<SpurSpline>();
        float forkZ = -1f;
        bool pastForkLogged;
        readonly System.Collections.Generic.List<ChainSpawner> chains = new System.Collections.Generic.List<ChainSpawner>();
        // The fence pieces seen, each with its chain and what it was laid as.
        class FencePiece
        {
            public ChainSpawner chain;
            public GameObject piece;
            public string label;
        }
        readonly System.Collections.Generic.List<FencePiece> fencePieces = new System.Collections.Generic.List<FencePiece>();
        class Barrel
        {
            public ContentSlot slot;
            public BreakableObstacle obstacle;
            public bool smashed;
            public bool landed;
        }
        readonly System.Collections.Generic.List<Barrel> barrels = new System.Collections.Generic.List<Barrel>();
        readonly System.Collections.Generic.List<GameObject> barrelSections = new System.Collections.Generic.List<GameObject>();
        SurfaceZoneTracker playerTracker;
        SurfaceZone deck;
        float deckHighest;
        // The lanterns seen, each with its section and its place across the road.
        class Lantern
        {
            public GameObject lantern;
            public GameObject section;
            public float x;
        }
        readonly System.Collections.Generic.List<Lantern> lanterns = new System.Collections.Generic.List<Lantern>();
        Transform blimp;
        float blimpStartZ;
        bool blimpLogged;
        TextureSheetAnimator startLights;
        int startLightFramesSeen;
        bool startLightsLogged;

        public void Start()
        {
            GameObject blimpObject = GameObject.Find(blimpName);
            if (blimpObject != null)
            {
                blimp = blimpObject.transform;
                blimpStartZ = blimp.position.z;
            }
            EventBus.AddListener(ChaseTarget.ChaseStart, this, payload => OnChaseStart(payload.Get<Spline>(0)));
            EventBus.AddListener(ChaseTarget.ChaseTargetInRange, this, payload => OnInRange());
            EventBus.AddListener(TriggeredAnimation.ShownEventPrefix + checkpointClip, this,
                                 payload => OnShown(payload.Get<GameObject>(0)));
            EventBus.AddListener(PlatformTextAnnouncer.TextEvent, this,
                                 payload => Say("the track announces \"" + payload.Get<string>(0) + "\" frame " + Time.frameCount));
            EventBus.AddListener(CameraZoneTrigger.PresetEvent, this,
                                 payload => Say("the camera is asked for the zone's preset frame " + Time.frameCount));
            EventBus.AddListener(MissionEvents.StatChanged, this, OnStatChanged);
            EventBus.AddListener(NamedTriggerAnnouncer.AnnouncedEvent, this,
                                 payload => Say("the drone gate announces " + payload.Get<GameObject>(0).name + " frame " + Time.frameCount));
            EventBus.AddListener(TransformTweener.TweenFinished, this,
                                 payload => Say(payload.Get<GameObject>(0).name + " reached its place frame " + Time.frameCount));
        }

        // The chase piece's mirror post sends nothing: its slider, on the
        // section the chase starts on, is watched from where it stands ahead
        // of the player until it comes to rest.
        public void Update()
        {
            // The opponent zone sends nothing either: the loader's flag it sets.
            if (!easingLogged && OpponentServices.ForceEaseOff)
            {
                easingLogged = true;
                Say("a computer racer rode through the opponent zone: the computer racers ease off frame " + Time.frameCount);
            }
            WatchSections();
            WatchForks();
            WatchLanterns();
            WatchBarrels();
            WatchDeck();
            WatchBlimp();
            WatchStartLights();
            WatchChains();
            WatchFlare();
            WatchSparkler();
            WatchCart();
            WatchNudges();
            if (mirrorLogged || mirrorSlider == null)
                return;
            float z = mirrorSlider.localPosition.z;
            if (z > mirrorFarthest)
                mirrorFarthest = z;
            if (mirrorFarthest > 0f && z <= 0f)
            {
                mirrorLogged = true;
                Say("the mirror slider stood " + Mathf.Round(mirrorFarthest) + " ahead and came to rest as the player passed frame " + Time.frameCount);
            }
        }

        // The swing bar and the pad's lights send nothing: they are looked
        // for as each section is laid, and the bar watched until it turns.
        void WatchSections()
        {
            if (!SingletonBehaviour<IndexedChoice>.Exists)
                return;
            IndexedChoice chooser = SingletonBehaviour<IndexedChoice>.Instance;
            SeeSections(chooser);
            GameObject newest = chooser.LiveSection(chooser.LiveSectionCount - 1);
            if (newest != newestSection)
            {
                newestSection = newest;
                Transform bar = newest != null && swingBar == null ? newest.transform.Find(swingBarName) : null;
                if (bar != null)
                    swingBar = bar.GetComponent<PoseCurveAnimator>();
                Transform flag = newest != null && spectatorFlag == null ? newest.transform.Find(spectatorFlagPath) : null;
                if (flag != null)
                    spectatorFlag = flag.GetComponent<ParentRacerLink>();
                if (!lightsLogged)
                    SayLights();
                FindCompanions(chooser);
                FindSectionPieces(newest);
                FindBarrels(chooser);
            }
            SaySpectator();
            if (swingLogged || swingBar == null || swingBar.forward)
                return;
            swingLogged = true;
            Say(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                              "the swing bar rose to {0:0.0} and turns back frame {1}", swingBar.transform.localPosition.y, Time.frameCount));
        }

        // Every section once, however many were laid in one frame.
        void SeeSections(IndexedChoice chooser)
        {
            sectionsSeen.RemoveAll(section => section == null);
            for (int i = 0; i < chooser.LiveSectionCount; ++i)
            {
                GameObject section = chooser.LiveSection(i);
                if (section == null || sectionsSeen.Contains(section))
                    continue;
                sectionsSeen.Add(section);
                SayBanner(section);
                Transform chain = section.transform.Find(chainName);
                ChainSpawner spawner = chain != null ? chain.GetComponent<ChainSpawner>() : null;
                if (spawner != null)
                    chains.Add(spawner);
            }
        }

        // The recoil barrels a section holds, each in its cart's slot: a
        // section is copied over some frames, so those laid before the
        // newest are looked through, each once.
        void FindBarrels(IndexedChoice chooser)
        {
            barrelSections.RemoveAll(section => section == null);
            for (int i = 0; i < chooser.LiveSectionCount - 1; ++i)
            {
                GameObject section = chooser.LiveSection(i);
                if (section == null || barrelSections.Contains(section))
                    continue;
                barrelSections.Add(section);
                FindBarrels(section);
            }
        }

        void FindBarrels(GameObject section)
        {
            foreach (ContentSlot slot in section.GetComponentsInChildren<ContentSlot>(true))
            {
                BreakableObstacle barrel = slot.content != null ? slot.content.GetComponent<BreakableObstacle>() : null;
                if (barrel != null)
                    barrels.Add(new Barrel { slot = slot, obstacle = barrel });
            }
        }

        // A smashed barrel flies apart into the pieces it registered; they
        // come down out of sight.
        void WatchBarrels()
        {
            for (int i = barrels.Count - 1; i >= 0; --i)
            {
                Barrel seen = barrels[i];
                if (seen.obstacle == null || seen.slot == null)
                {
                    barrels.RemoveAt(i);
                    continue;
                }
                if (!seen.smashed && !seen.obstacle.gameObject.activeSelf)
                {
                    seen.smashed = true;
                    var names = new System.Collections.Generic.List<string>();
                    foreach (BreakablePiece piece in seen.obstacle.pieces)
                        if (piece != null && piece.gameObject.activeSelf)
                            names.Add(piece.name);
                    Say(seen.slot.name + "'s " + seen.slot.content.name + " is smashed: " + names.Count + " of its " +
                        seen.obstacle.pieces.Count + " pieces fly (" + string.Join(", ", names.ToArray()) + ") frame " +
                        Time.frameCount);
                }
                if (!seen.smashed || seen.landed)
                    continue;
                bool flying = false;
                foreach (BreakablePiece piece in seen.obstacle.pieces)
                    flying |= piece != null && piece.gameObject.activeSelf;
                if (flying)
                    continue;
                seen.landed = true;
                Say(seen.slot.content.name + "'s pieces came down out of sight frame " + Time.frameCount);
            }
        }

        // The player's racer over the gate piece's deck, a flat surface zone:
        // how high its tracker carries it there.
        void WatchDeck()
        {
            if (playerTracker == null)
            {
                IRaceSessionService session = RaceServices.Session;
                GameObject player = session != null ? session.PlayerObject : null;
                playerTracker = player != null ? player.GetComponent<SurfaceZoneTracker>() : null;
                if (playerTracker == null)
                    return;
            }
            SurfaceZone current = playerTracker.GetCurrentSurface();
            bool onDeck = current != null && current.GetType() == typeof(SurfaceZone);
            if (onDeck)
            {
                if (deck == null)
                {
                    deck = current;
                    deckHighest = 0f;
                    Say("the player rides onto the " + current.name + " frame " + Time.frameCount);
                }
                deckHighest = Mathf.Max(deckHighest, playerTracker.height);
                return;
            }
            if (deck == null)
                return;
            Say(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                              "the player leaves the {0}, carried {1:0.00} up frame {2}", deck.name, deckHighest, Time.frameCount));
            deck = null;
        }

        // Which of a start banner's named styles show as its piece is laid.
        void SayBanner(GameObject section)
        {
            Transform banner = section.transform.Find(bannerName);
            if (banner == null)
                return;
            string[] styles = VariantChildren.variantNames;
            var shown = new System.Collections.Generic.List<string>();
            foreach (string name in styles)
            {
                Transform child = banner.Find(name);
                if (child != null && child.gameObject.activeSelf)
                    shown.Add(name);
            }
            Say("the start banner at " + Mathf.Round(section.transform.position.z) + " shows " + string.Join(", ", shown.ToArray()) +
                " of its " + styles.Length + " styles frame " + Time.frameCount);
        }

        // The chase's fence, which the game's chain spawner lays ahead of the
        // player: each new piece logged, and once filled its first piece
        // looked up by the name its cleaner gave it back.
        void WatchChains()
        {
            chains.RemoveAll(chain => chain == null);
            fencePieces.RemoveAll(seen => seen.chain == null);
            foreach (ChainSpawner chain in chains)
            {
                bool firstSeen = chain.spawned.Count > 0 && !Seen(chain.spawned[0]);
                SayFence(chain);
                if (!firstSeen || chain.firstPrefab == null)
                    continue;
                Transform first = chain.transform.Find(chain.firstPrefab.name);
                Say("the fence chain finds its first piece by its name: " + (first != null ? first.name : "none") + " frame " +
                    Time.frameCount);
            }
        }

        // Each new piece of the fence by the name its cleaner gave it back,
        // where it stands along the fence and how many stand; and each piece
        // the spawner dropped.
        void SayFence(ChainSpawner chain)
        {
            for (int i = fencePieces.Count - 1; i >= 0; --i)
            {
                FencePiece seen = fencePieces[i];
                if (seen.chain != chain || (seen.piece != null && chain.spawned.Contains(seen.piece)))
                    continue;
                Say("the fence chain drops " + seen.label + ", " + chain.spawned.Count + " standing frame " + Time.frameCount);
                fencePieces.RemoveAt(i);
            }
            foreach (GameObject piece in chain.spawned)
            {
                if (piece == null || Seen(piece))
                    continue;
                string label = piece.name + " at " + Mathf.Round(chain.transform.InverseTransformPoint(piece.transform.position).z);
                fencePieces.Add(new FencePiece { chain = chain, piece = piece, label = label });
                Say("the fence chain lays " + label + ", " + chain.spawned.Count + " standing frame " + Time.frameCount);
            }
        }

        // A loop, not a predicate: asked for every piece every frame.
        bool Seen(GameObject piece)
        {
            for (int i = 0; i < fencePieces.Count; ++i)
                if (fencePieces[i].piece == piece)
                    return true;
            return false;
        }

        void FindSectionPieces(GameObject section)
        {
            if (section == null)
                return;
            Transform lights = startLights == null ? section.transform.Find(startLightsName) : null;
            if (lights != null)
                startLights = lights.GetComponent<TextureSheetAnimator>();
            foreach (Transform child in section.transform)
                if (child.name == lanternName)
                    lanterns.Add(new Lantern { lantern = child.gameObject, section = section, x = child.localPosition.x });
        }

        // A lantern gone from a section still laid was burst; one gone as
        // its section is cleared away was not.
        void WatchLanterns()
        {
            for (int i = lanterns.Count - 1; i >= 0; --i)
            {
                Lantern seen = lanterns[i];
                if (seen.lantern != null)
                    continue;
                if (IsLaid(seen.section))
                    Say(string.Format(System.Globalization.CultureInfo.InvariantCulture, "a lantern over x {0:0.0} on {1} burst frame {2}",
                                      seen.x, seen.section.name, Time.frameCount));
                lanterns.RemoveAt(i);
            }
        }

        static bool IsLaid(GameObject section)
        {
            if (section == null || !SingletonBehaviour<IndexedChoice>.Exists)
                return false;
            IndexedChoice chooser = SingletonBehaviour<IndexedChoice>.Instance;
            for (int i = 0; i < chooser.LiveSectionCount; ++i)
                if (chooser.LiveSection(i) == section)
                    return true;
            return false;
        }

        void WatchStartLights()
        {
            if (startLightsLogged || startLights == null || startLights.lastFrame < 0)
                return;
            startLightFramesSeen |= 1 << startLights.lastFrame;
            int all = (1 << (startLights.columns * startLights.rows)) - 1;
            if (startLightFramesSeen != all)
                return;
            startLightsLogged = true;
            Say("the start lights showed each of their " + startLights.columns * startLights.rows + " frames frame " + Time.frameCount);
        }

        void WatchBlimp()
        {
            if (blimpLogged || blimp == null || blimp.position.z - blimpStartZ < blimpDriftLogged)
                return;
            blimpLogged = true;
            Say(string.Format(System.Globalization.CultureInfo.InvariantCulture, "the blimp drifted {0:0} along the road frame {1}",
                              blimp.position.z - blimpStartZ, Time.frameCount));
        }

        // The loose cart and the camera nudges of every live section, each
        // taken the first time it is seen.
        void FindCompanions(IndexedChoice chooser)
        {
            for (int i = 0; i < chooser.LiveSectionCount; ++i)
            {
                GameObject section = chooser.LiveSection(i);
                if (section == null)
                    continue;
                Transform found = cart == null && !cartRollLogged ? section.transform.Find(cartName) : null;
                if (found != null)
                {
                    cart = found;
                    cartLaidAt = found.localPosition;
                }
                Transform nudge = section.transform.Find(cameraNudgeName);
                CameraApproachMover mover = nudge != null ? nudge.GetComponent<CameraApproachMover>() : null;
                if (mover != null && !nudges.Contains(mover) && !nudgesLogged.Contains(mover))
                    nudges.Add(mover);
            }
        }

        // The spectator's sparkler, its racer's aura, pauses with the race
        // and plays again once it resumes.
        void WatchSparkler()
        {
            PuppetRacer spectator = spectatorFlag != null ? spectatorFlag.Racer as PuppetRacer : null;
            var sparkler = spectator != null ? spectator.auraEffect as LoopingParticleEffect : null;
            if (sparkler == null || sparkler.mainSystem == null)
                return;
            bool paused = sparkler.mainSystem.isPaused;
            if (paused == sparklerPaused)
                return;
            sparklerPaused = paused;
            if (paused && RaceServices.IsPaused)
                Say("the spectator's " + sparkler.name + " pauses with the race frame " + Time.frameCount);
            else if (!paused && !RaceServices.IsPaused && sparkler.mainSystem.IsAlive())
                Say("the spectator's " + sparkler.name + " plays again as the race resumes frame " + Time.frameCount);
        }

        // The loose cart's body, pushed by its steering: forward all along,
        // sideways at a lane change's key.
        void WatchCart()
        {
            if (cart == null)
                return;
            Vector3 moved = cart.localPosition - cartLaidAt;
            if (!cartRollLogged && moved.z > 1f)
            {
                cartRollLogged = true;
                Say("the loose cart rolls forward under its steering frame " + Time.frameCount);
            }
            if (!cartPushLogged && Mathf.Abs(moved.x) > 0.001f)
            {
                cartPushLogged = true;
                Say("the loose cart is pushed " + (moved.x > 0f ? "right" : "left") + " by a steering key frame " + Time.frameCount);
            }
        }

        // Each camera nudge once its curve has run: how far from the rig it
        // measured and how far it pushed the rig's inner part.
        void WatchNudges()
        {
            for (int i = nudges.Count - 1; i >= 0; --i)
            {
                CameraApproachMover mover = nudges[i];
                if (mover == null)
                {
                    nudges.RemoveAt(i);
                    continue;
                }
                if (mover.curve == null || mover.curve.length == 0 || mover.elapsed < mover.curve[mover.curve.length - 1].time)
                    continue;
                nudges.RemoveAt(i);
                nudgesLogged.Add(mover);
                Say(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                  "the camera nudge {0:0} from the rig pushed its {1} by {2:0.0} to {3:0.0} frame {4}",
                                  mover.measuredDistance, mover.target != null ? mover.target.name : "nothing",
                                  mover.amplitude, mover.target != null ? mover.target.transform.localPosition.x : 0f,
                                  Time.frameCount));
            }
        }

        // Once its flag has found the racer it is held by.
        void SaySpectator()
        {
            if (spectatorLogged || spectatorFlag == null || spectatorFlag.Racer == null || !SingletonBehaviour<RaceSession>.Exists)
                return;
            spectatorLogged = true;
            var transforms = SingletonBehaviour<RaceSession>.Instance.racerTransforms;
            Say("the race counts " + spectatorFlag.Racer.name + " among its " + transforms.Count + " racer transforms: " +
                transforms.Contains(spectatorFlag.Racer.transform) + "; its flag is held by " + spectatorFlag.Racer.name +
                " frame " + Time.frameCount);
        }

        // How many of each window's children show: the lights' renderers,
        // the posts' objects.
        void SayLights()
        {
            foreach (SlidingObjectWindow window in Object.FindObjectsOfType<SlidingObjectWindow>())
            {
                var lights = window as SlidingRendererWindow;
                int shown = 0;
                if (lights != null)
                {
                    foreach (Renderer[] renderers in lights.renderersByObject.Values)
                        if (renderers.Length > 0 && renderers[0].enabled)
                            ++shown;
                    Say(window.name + " light " + shown + " of their " + window.objects.Count + " frame " + Time.frameCount);
                }
                else
                {
                    foreach (GameObject post in window.objects)
                        if (post != null && post.activeSelf)
                            ++shown;
                    Say(window.name + " stand " + shown + " of their " + window.objects.Count + " frame " + Time.frameCount);
                }
                lightsLogged = true;
            }
        }

        // A tap spawner's flare, looked for from the frame the action key
        // goes down until one is made.
        void WatchFlare()
        {
            if (flareLogged)
                return;
            if (Input.GetKeyDown(KeyCode.Space))
                flareAwaited = true;
            GameObject flare = flareAwaited ? GameObject.Find(flareName + "(Clone)") : null;
            if (flare == null)
                return;
            flareLogged = true;
            Say("a tap made " + flare.name + " frame " + Time.frameCount);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        // The fork's side lanes, as the lane network answers for them once
        // the sections on both sides are linked: where the spur comes from
        // and that it ends, where the connector leads.
        void WatchForks()
        {
            spursSeen.RemoveAll(spur => spur == null);
            SayPastFork();
            if (!SingletonBehaviour<IndexedChoice>.Exists)
                return;
            IndexedChoice chooser = SingletonBehaviour<IndexedChoice>.Instance;
            for (int i = 0; i < chooser.LiveSectionCount; ++i)
            {
                GameObject section = chooser.LiveSection(i);
                if (section != null)
                    SayFork(section.GetComponentsInChildren<SpurSpline>());
            }
        }

        void SayFork(SpurSpline[] spurs)
        {
            foreach (SpurSpline spur in spurs)
            {
                if (spursSeen.Contains(spur) || spur.group == null || spur.nodes.Count == 0)
                    continue;
                ConnectorSpline connector = spur.group.GetComponentInChildren<ConnectorSpline>();
                if (connector == null || connector.nodes.Count == 0 || spur.group.GetNext() == null || spur.group.GetPrevious() == null)
                    continue;
                spursSeen.Add(spur);
                if (forkZ < 0f)
                    forkZ = spur.group.transform.position.z;
                SplineNode from = spur.GetPreviousNode(spur.GetFirstNode());
                SplineNode past = spur.GetNextNode(spur.GetLastNode(), false, false);
                SplineNode into = connector.GetNextNode(connector.GetLastNode(), false, false);
                Say("the fork at " + Mathf.Round(spur.group.transform.position.z) + ": " + spur.name + " comes from " + LaneOf(from) +
                    (past == null ? " and ends" : " and goes on") + ", " + connector.name + " leads into " + LaneOf(into) +
                    " frame " + Time.frameCount);
            }
        }

        // The first fork laid: once the player's racer is a fifth of the
        // way along it, beside the spur's lay-by.
        void SayPastFork()
        {
            if (forkZ < 0f || pastForkLogged)
                return;
            IRaceSessionService session = RaceServices.Session;
            GameObject player = session != null ? session.PlayerObject : null;
            if (player == null || player.transform.position.z < forkZ + 24f)
                return;
            pastForkLogged = true;
            Say("the player rides beside the fork's lay-by frame " + Time.frameCount);
        }

        static string LaneOf(SplineNode node)
        {
            if (node == null || node.spline == null || node.spline.group == null)
                return "nowhere";
            return "lane " + node.spline.id + " of " + node.spline.group.name + " at node " + node.number;
        }

        static void Say(string text)
        {
            Debug.Log("second-track " + text);
        }

        // The chase's start trigger has named the drone's lane: where the
        // lanes' group (laid, the section's socket) keeps the mirror post
        // and the side decor.
        void OnChaseStart(Spline track)
        {
            if (track == null || !track.gameObject.activeInHierarchy)
                return;
            mirrorSlider = track.group != null ? track.group.transform.Find(mirrorSliderPath) : null;
            if (track.group != null)
                SayDecor(track.group.transform.Find(sideDecorName));
            Say("the chase starts on " + track.name + ", the lane nearest the drone, frame " + Time.frameCount);
            chasing = true;
            chaseFrame = Time.frameCount;
        }

        // What the missions hear of the gate's mission trigger.
        static void OnStatChanged(EventPayload payload)
        {
            if (payload.Get<string>(0) == PlayerProgressTracker.MissionTriggerStat)
                Say("the mission tracker counts the mission trigger \"" + payload.Get<string>(2) + "\" frame " + Time.frameCount);
        }

        // Where the lane swapper left the decor's markers, by name (a swapped
        // one says so) and across the road.
        void SayDecor(Transform decor)
        {
            if (decor == null)
                return;
            var markers = new System.Collections.Generic.List<string>();
            foreach (string group in new[] { LaneSwapRandomizer.GroupAName, LaneSwapRandomizer.GroupBName })
            {
                Transform holder = decor.Find(group);
                if (holder == null)
                    continue;
                for (int i = 0; i < holder.childCount; ++i)
                {
                    Transform marker = holder.GetChild(i);
                    markers.Add(marker.name + " at " + marker.localPosition.x);
                }
            }
            Say("the side decor: " + string.Join(", ", markers.ToArray()));
        }

        // The checkpoint's wave has shown its banner: its object carries the
        // mark the triggered animation adds.
        void OnShown(GameObject shown)
        {
            Say(shown.name + "'s " + checkpointClip + " shows its banner, marked shown: " +
                (shown.GetComponent<ShownMarker>() != null) + " frame " + Time.frameCount);
        }

        // The drone starts beside the player and pulls away: the first frame
        // in range after one out of it is the player closing in.
        void OnInRange()
        {
            int frame = Time.frameCount;
            bool again = frame > lastInRangeFrame + 1;
            lastInRangeFrame = frame;
            if (!chasing || inRangeLogged || !again || frame == chaseFrame)
                return;
            inRangeLogged = true;
            Say("the player closes in on the chased drone frame " + frame);
        }
    }
}
