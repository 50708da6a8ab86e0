# The race's content scripts leave the game's work to the game: none of them
# reads a bundle itself, moves a camera, starts the race, ends it, hides
# the tutorial's hints, makes the race's screens, starts its missions,
# sends the track's events, plays music, switches tile sets, loads the
# data tables or the save, stores the game's texts, configures the game or
# saves. Each
# entry of the table is a pattern and what it stands for; a script line
# matching one fails the test with the file, the line and the reason.
#   cmake -DSCRIPTS=<content/race/scripts> -P RaceScripts.cmake
set(forbidden
  "CreateFromMemory|reads a bundle itself (the game's asset-bundle loader reads bundles)"
  "[Cc]amera[A-Za-z]*(\\.transform)?\\.(position|localPosition) *=[^=]|moves a camera (the race camera's director follows the player)"
  "Camera\\.main\\.transform\\.(position|localPosition) *=[^=]|moves the main camera (the race camera's director follows the player)"
  "(^|[^A-Za-z0-9_])StartRace *\\(|starts the race (the countdown's go starts it)"
  "launchFrame|launches the race on a frame of its own (the game's chain starts it)"
  "ContinueRaceStart *=[^=]|raceRunning *=[^=]|holds or releases the race start (the game's loader and the duel controller do)"
  "End(WithReason)?RequestEvent|asks for the race's end (the race's finish does)"
  "HideBubble *\\(|HidePointer *\\(|hides the tutorial's hints (each step's own script does when the step ends)")
# The race's screens and missions are the game's: the race screen fills
# the session's screen slot and makes the results screen, the race session
# starts the race's missions and wakes their bar, the message queue shows
# the track's messages after the results.
list(APPEND forbidden
  "ShowScreen *=[^=]|makes the race's screens (the race screen fills the session's screen slot)"
  "\\(RaceResultsScreen\\) *Instantiate|Instantiate<RaceResultsScreen>|makes the race's screens (the race screen makes the results screen)"
  "\\.StartGroup *\\(|\\.FillSlots *\\(|starts the race's missions (the race session does)"
  "[Mm]issionBar\\.SetActive *\\(|wakes the mission bar (the race session does once the race's missions are in)"
  "[Mm]essages?\\.Enqueue *\\(|shows the track's messages (the game's message queue does after the results)")
# Nor do they evaluate the level's trigger rules: the race session does on
# each cue the player rides through.
list(APPEND forbidden
  "EvaluateWithContext *\\(|evaluates the trigger rules (the race session does on each cue)")
# With RACERS the scripts also leave the racers and the road to the game.
#   cmake -DSCRIPTS=<folder> -DRACERS=ON -P RaceScripts.cmake
if(RACERS)
  list(APPEND forbidden
    "RacerSpawner\\.|makes racers (the racer factory makes them)"
    "SetupRacers *\\(|QueueAssetRecord *\\(|TakePooled *\\(|makes the computer racers (the roster makes them)"
    "RaceSession\\.(PlayerObject|PlayerRacer) *=[^=]|sets the race's player (the racer factory does)"
    "\\.layer *= *LayerMask|puts a racer on a layer (the track bundle puts the player on the level's player layer)"
    "\\.material\\.color *=[^=]|colours racers (the track bundle colours them as it makes them)"
    "CreateRacerSpawnRoutine|builds racers' models (the model loader does)"
    "\\.jump(Curve|Height|Duration) *=[^=]|SetModel *\\(|AddComponent<Animator>|tunes or seats racers (the racer prefabs carry it)"
    "AddComponent<KeyboardSteeringInput>|gives the player its keys (the racer prefab carries them)"
    "\\.baseSpeed *=[^=]|ResetSpeed *\\(|sets racers' speeds (their drivers and the game's pace setter do)"
    "RequestTrackBundle *\\(|AddPrefab *\\(|Prefill *\\(|RequestSpawn *\\(|loads the track or lays the road (the game's track bundle and layout do)")
endif()

# Nor do they send the track's events: the chase's start, a tween's
# target, an event sound's name.
list(APPEND forbidden
  "Broadcast *\\( *(ChaseTarget\\.)?Chase(Start|TrackSwitch) *[,)]|sends the chase's start (the chase's start trigger does)"
  "Broadcast *\\( *(TransformTweener\\.)?Tween(ToTarget|FollowTarget) *[,)]|sends a tween its target (the track's pieces do)"
  "Broadcast *\\( *(EventSoundPlayer\\.)?PlaySoundEvent *[,)]|sounds an event sound by its name (the track's pieces do)")

# Nor do they play music: the race's sound director plays the track's
# music at the countdown's go, and the content's music at its own cue.
list(APPEND forbidden
  "\"SoundCue(10[2-5]|066|099|033)\"|(PlayMusic(WithCurves|WithStinger)?|StartRaceMusic|CrossFadeMusicCurves|StopMusic) *\\(|plays music (the race's sound director does)"
  "Broadcast *\\( *(CountdownPanel\\.GoEvent|\"RaceBegun\") *[,)]|sends the countdown's go (the countdown panel does)")

# Nor do they switch tile sets: the track's bundle has the transition
# manager load the next set, the track's tile-set gate lets it go on.
list(APPEND forbidden
  "(TransitionRoutine|LoadTileset|MarkReady|CreateHideRoutine) *\\(|MarkLoadPending *=[^=]|allowReady *=[^=]|switches tile sets (the track's bundle loads the next set and its gate lets it go on)")

# Nor do they load the game's data: a level run on its own runs the
# start-up loader's steps for its tables and its save.
list(APPEND forbidden
  "(GameDataTables\\.LoadTables|CountedItemCatalog\\.LoadItems|KeyedListRegistry\\.LoadLists|SaveManager\\.Load|\\.ReadDocument) *\\(|(StartupReady|LoaderReady|GameReady) *=[^=]|loads the data tables or the save (the start-up loader's steps do)")
# Nor do they store the game's texts: the text pack does, and the level's
# start-up when it runs on its own.
list(APPEND forbidden
  "SetPrefString *\\(|stores a text for the game (the text pack does, or the level's start-up on its own)")

# Nor do they configure the game: the configuration table holds its values.
list(APPEND forbidden
  "GameConfig\\.(AddIfAbsent|Load) *\\(|configures the game (the configuration document holds its values)")

# Nor do they save: what the missions set up is written by the race
# session before it reads the save again.
list(APPEND forbidden
  "SaveManager\\.(Save|SaveEverything|SaveOptionsOnly|SaveAll) *\\(|saves the game (the game's classes do, the race session what the missions owe)")

include(${CMAKE_CURRENT_LIST_DIR}/ScriptGameWork.cmake)
refuse_game_work_in_scripts(${SCRIPTS} "${forbidden}" "" FALSE race)
message(STATUS "the race's scripts read no bundle, move no camera, start no race, end none, hide no hint, make no screen, start no mission, send none of the track's events, play no music, switch no tile set, load no table or save, store no text, configure nothing and save nothing")
