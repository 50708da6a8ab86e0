# The race's content scripts, the first track's and the second track's,
# checked for the game's work (RaceScripts.cmake).
# Both leave the racers and the road to the game as well.
add_test(NAME render.RaceScriptsLeaveBundlesAndTheCameraToTheGame
  COMMAND ${CMAKE_COMMAND} -DSCRIPTS=${PROJECT_SOURCE_DIR}/content/race/scripts -DRACERS=ON -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/RaceScripts.cmake)
set_tests_properties(render.RaceScriptsLeaveBundlesAndTheCameraToTheGame PROPERTIES LABELS render)
add_test(NAME render.RaceScriptsOfTheSecondTrackLeaveBundlesTheCameraTheStartAndTheRacersToTheGame
  COMMAND ${CMAKE_COMMAND} -DSCRIPTS=${PROJECT_SOURCE_DIR}/content/track2/scripts -DRACERS=ON -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/RaceScripts.cmake)
set_tests_properties(render.RaceScriptsOfTheSecondTrackLeaveBundlesTheCameraTheStartAndTheRacersToTheGame PROPERTIES LABELS render)

# Each case plants one script line (name|line|what the check must name) in
# a folder of its own; the check must fail on it, naming that reason.
function(race_scripts_refuse test folder options)
  # ARGV<n> keeps a case whole where ARGN would split it at a script's ';'.
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 3 ${last})
    string(REPLACE "|" ";" case "${ARGV${i}}")
    list(GET case 0 name)
    list(GET case 1 line)
    list(GET case 2 named)
    set(planted ${CMAKE_CURRENT_BINARY_DIR}/${folder}${name})
    file(WRITE ${planted}/Planted.cs "public class Planted\n{\n${line}\n}\n")
    set(check ${CMAKE_COMMAND} -DSCRIPTS=${planted} ${options} -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/RaceScripts.cmake)
    add_test(NAME ${test}.${name}
      COMMAND ${CMAKE_COMMAND} "-DSAYS=the race's scripts do the game's work:[\n ]*${named}" "-DCHECK=${check}"
        -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
    set_tests_properties(${test}.${name} PROPERTIES LABELS render)
  endforeach()
endfunction()

# A script that starts the race itself, or on a frame of its own, asks for
# its end or hides the tutorial's hints, fails it.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatStartsTheRace race-scripts- ""
    "start|        SingletonBehaviour<RaceSession>.Instance.StartRace()|Planted.cs:3 starts the race"
    "frame|        public int launchFrame = 40|Planted.cs:3 launches the race on a frame of its own"
    "end|        EventBus.Broadcast(RaceSession.EndWithReasonRequestEvent)|Planted.cs:3 asks for the race's end"
    "hint|        presenter.HideBubble()|Planted.cs:3 hides the tutorial's hints")

# A script that makes, tunes or seats racers or lays the road fails the
# first track's check.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatMakesRacersOrLaysTheRoad race-scripts-racers- "-DRACERS=ON"
    "spawn|        GameObject racer = RacerSpawner.SpawnPlayerRacer(record, true)|Planted.cs:3 makes racers"
    "roster|        SelectionController.Instance.SetupRacers(records, 0)|Planted.cs:3 makes the computer racers"
    "player|        RaceSession.PlayerObject = racer|Planted.cs:3 sets the race's player"
    "layer|        player.layer = LayerMask.NameToLayer(playerLayer)|Planted.cs:3 puts a racer on a layer"
    "colour|        body.material.color = colours[i]|Planted.cs:3 colours racers"
    "models|        StartCoroutine(AssetBundleLoader.CreateRacerSpawnRoutine(racer, request, false, null))|Planted.cs:3 builds racers' models"
    "jump|        racer.jumpHeight = 0.75f|Planted.cs:3 tunes or seats racers"
    "seat|        racer.SetModel(animator, null, null, body)|Planted.cs:3 tunes or seats racers"
    "keys|        player.AddComponent<KeyboardSteeringInput>()|Planted.cs:3 gives the player its keys"
    "road|        spawner.RequestSpawn()|Planted.cs:3 loads the track or lays the road"
    "speed|        follower.ResetSpeed(20f, true)|Planted.cs:3 sets racers' speeds"
    "pace|        paceFollower.baseSpeed = speed|Planted.cs:3 sets racers' speeds")

# A script that makes the race's screens, starts its missions or evaluates
# its trigger rules fails the check of either track.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatMakesScreensOrStartsMissions race-scripts-screens- ""
    "slot|        RaceSession.ShowScreen = ShowScreen|Planted.cs:3 makes the race's screens"
    "results|        var shown = (RaceResultsScreen)Instantiate(results)|Planted.cs:3 makes the race's screens"
    "group|        missions.StartGroup(group, rider.id)|Planted.cs:3 starts the race's missions"
    "daily|        missions.FillSlots()|Planted.cs:3 starts the race's missions"
    "bar|        missionBar.SetActive(true)|Planted.cs:3 wakes the mission bar"
    "messages|        messages.Enqueue(table.GetString(key))|Planted.cs:3 shows the track's messages"
    "rules|        rules.EvaluateWithContext(cue)|Planted.cs:3 evaluates the trigger rules")

# A script that sends the track's events (the chase's start, the lift's
# tween, the horn's sound) fails either track's check.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatSendsTheTracksEvents race-scripts-track- ""
    "chase|        EventBus.Broadcast(ChaseTarget.ChaseStart, lane)|Planted.cs:3 sends the chase's start"
    "lift|        EventBus.Broadcast(TransformTweener.TweenToTarget, name, top, 1.5f)|Planted.cs:3 sends a tween its target"
    "horn|        EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, horn.name)|Planted.cs:3 sounds an event sound by its name")

# A script that plays or stops music, by the director's cue or its own
# call, or sends the countdown's go the director's music starts at, fails
# either track's check.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatPlaysMusic race-scripts-music- ""
    "cue|        EventBus.Broadcast(\"SoundCue103\", \"woods\")|Planted.cs:3 plays music"
    "play|        director.PlayMusic(\"music_world1_a\", 1.5f, 0.1f)|Planted.cs:3 plays music"
    "content|        EventBus.Broadcast(\"SoundCue033\")|Planted.cs:3 plays music"
    "stinger|        director.PlayMusicWithStinger(\"music_menu\", 1f, 0f, false, \"cue_008\")|Planted.cs:3 plays music"
    "stop|        director.StopMusic(0.5f)|Planted.cs:3 plays music"
    "go|        EventBus.Broadcast(CountdownPanel.GoEvent)|Planted.cs:3 sends the countdown's go"
    "begun|        EventBus.Broadcast(\"RaceBegun\", 0)|Planted.cs:3 sends the countdown's go")

# A script that loads the data tables or the save, or says the start-up is
# done, fails either track's check.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatLoadsTheTablesOrTheSave race-scripts-data- ""
    "tables|        GameDataTables.LoadTables()|Planted.cs:3 loads the data tables or the save"
    "save|        SaveManager.Load()|Planted.cs:3 loads the data tables or the save"
    "assets|        NamedAssetTable.Instance.ReadDocument()|Planted.cs:3 loads the data tables or the save"
    "ready|        RaceSession.LoaderReady = () => true|Planted.cs:3 loads the data tables or the save"
    "text|        GameUtility.SetPrefString(PowerupManager.TuningKey, tuning.text)|Planted.cs:3 stores a text for the game")

# A script that saves the game, by any of the save manager's saves, fails
# either track's check.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatSaves race-scripts-saves- ""
    "save|            SaveManager.Save()|Planted.cs:3 saves the game"
    "everything|        SaveManager.SaveEverything()|Planted.cs:3 saves the game"
    "options|        SaveManager.SaveOptionsOnly()|Planted.cs:3 saves the game")

# A script that gives the game's configuration a value fails either
# track's check.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatConfiguresTheGame race-scripts-config- ""
    "value|            GameConfig.AddIfAbsent(FadeOverlay.FadeInDurationKey, hudFadeSeconds)|Planted.cs:3 configures the game")

# A script that loads a tile set, lets it go on or covers the race for the
# change fails either track's check.
race_scripts_refuse(render.RaceScriptsRefuseAScriptThatSwitchesTileSets race-scripts-tileset- ""
    "load|        manager.StartCoroutine(manager.TransitionRoutine(tileset, true))|Planted.cs:3 switches tile sets"
    "ready|        manager.MarkReady()|Planted.cs:3 switches tile sets"
    "cover|        overlay.StartCoroutine(overlay.CreateHideRoutine(Covered, false))|Planted.cs:3 switches tile sets")
