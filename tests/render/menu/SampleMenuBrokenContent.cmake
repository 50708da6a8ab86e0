# The sample game (build/sample-game) with one piece of its menus' content
# broken at a time, played headless: a copy of the game folder is rebuilt
# with the defect, and the visit opens the screen that uses it. Each defect
# is named in one error, nothing throws, the run reaches its last frame and
# the screen shows without the broken piece (a picture each):
# - atlas: the settings' icon image music_on missing from the menu's
#   resources, then damaged (its data shorter than its size);
# - prefab: the missions popup missing from the resources; the menu stays
#   and its settings still open;
# - text key: the main menu's "menu_missions" missing from strings_en;
# - text file: strings_de damaged, played in German: the menu in English;
# - catalogue: the extras' night ride missing from content_catalog; its
#   unlock panel shows without it, unlocks nothing and closes;
# - asset table: gone from the text pack: the race from the menu names it
#   once, its computer racers race on their boxes without stats, and the
#   race reaches its results and the menu.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DGAME=<game folder> -DINPUT=<the whole game's race keys> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuBrokenContent.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/BrokenGame.cmake)

# The visits (320 x 240 screen, 60 frames a second). The main menu's
# settings at (85, 150), missions at (42, 200), extras at (36, 64); the
# extras' night ride at (92, 24) and close at (160, 221); the unlock
# panel's unlock at (160, 165).
file(WRITE ${WORK}/settings.txt "90 touch 1 began 85 150\n92 touch 1 ended 85 150\n")
file(WRITE ${WORK}/missions.txt "90 touch 1 began 42 200\n92 touch 1 ended 42 200\n"
  "200 touch 2 began 85 150\n202 touch 2 ended 85 150\n")
file(WRITE ${WORK}/idle.txt "# no touches\n")
file(WRITE ${WORK}/night-ride.txt "100 touch 1 began 36 64\n102 touch 1 ended 36 64\n"
  "180 touch 2 began 92 24\n182 touch 2 ended 92 24\n300 touch 3 began 160 165\n302 touch 3 ended 160 165\n"
  "380 touch 4 began 160 221\n382 touch 4 ended 160 221\n")

# Plays the copy WORK/<name> on a fresh home with the visit input for
# frames; the frame shot is WORK/sample-broken-<name>.png, the last one
# WORK/<name>-end.png. The run must log exactly one error, matching named,
# and reach its last frame; its output goes to `output`.
function(play_broken name input frames shot named)
  set(run_errors "${named}")
  file(REMOVE_RECURSE ${WORK}/home)
  set(log ${WORK}/${name}.log)
  math(EXPR last "${frames} - 1")
  run_headless_player("the game with its ${name} broken" ${WORK}/${name} ${frames} ${log} --input ${WORK}/${input}
    --screenshot ${shot}:${WORK}/sample-broken-${name}.png --screenshot ${last}:${WORK}/${name}-end.png)
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log\\(Int32, String, Object\\)\nOrvexEngine.Debug:LogError" errors "${output}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "${named}")
    message(FATAL_ERROR "the ${name} case was not named in one error \"${named}\" (${count}: ${errors}); see ${log}")
  endif()
  if(NOT EXISTS ${WORK}/${name}-end.png)
    message(FATAL_ERROR "the ${name} case's run did not reach its last frame; see ${log}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The settings' music icon: its image gone, then its data shorter than its
# size (the build keeps such an image empty). The panel shows without it.
broken_game_copy(atlas-missing)
broken_game_edit(atlas-missing Game.description
  "object 14033 Texture2D\n  m_Name = \"music_on\"\n  generated = \"badge 32 240 190 60\"\n" "")
broken_game_build(atlas-missing)
broken_game_copy(atlas-damaged)
broken_game_edit(atlas-damaged Game.description "  m_Name = \"music_on\"\n  generated = \"badge 32 240 190 60\"\n"
  "  m_Name = \"music_on\"\n  m_TextureDimension = 2\n  m_Width = 16\n  m_Height = 16\n  m_CompleteImageSize = 1024\n  m_TextureFormat = 4\n  m_ImageCount = 1\n  image data = [1, 2, 3, 4]\n")
broken_game_build(atlas-damaged)
play_broken(atlas-missing settings.txt 150 140 "ToolkitSprite: Options has no image for the sprite music_on\n")
expect_once_in_order("${output}" ${WORK}/atlas-missing.log "sample-game panel settings opened")
check_picture(${WORK}/sample-broken-atlas-missing.png ${REFERENCES}/sample-broken-atlas.png)
play_broken(atlas-damaged settings.txt 150 140 "ToolkitSprite: Options has an empty image for the sprite music_on\n")
expect_once_in_order("${output}" ${WORK}/atlas-damaged.log "sample-game panel settings opened")
same_picture(${WORK}/sample-broken-atlas-damaged.png ${REFERENCES}/sample-broken-atlas.png)

# The missions popup (the main menu's panel A) gone from the resources:
# its button shows nothing, the menu stays and opens its settings.
broken_game_copy(prefab)
broken_game_edit(prefab Game.description "= \"popups/panela\"\n" "= \"popups/panela-gone\"\n")
broken_game_build(prefab)
play_broken(prefab missions.txt 260 180 "PopupManager: Popups/PanelA gives no popup with a panel\n")
expect_once_in_order("${output}" ${WORK}/prefab.log
  "sample-game missions clip press frame 9[0-9]\n" "sample-game panel settings opened")
check_picture(${WORK}/sample-broken-prefab.png ${REFERENCES}/sample-broken-prefab.png)

# The missions button's text gone from the English table: framed by its key.
broken_game_copy(text-key)
broken_game_edit(text-key texts/strings_en.json "  \"menu_missions\": \"Missions\",\n" "")
broken_game_build(text-key)
play_broken(text-key idle.txt 90 80 "Localization: no text menu_missions in strings_en\n")
expect_once_in_order("${output}" ${WORK}/text-key.log "sample-game menu shown in frame [0-9]+, 250 coins")
check_picture(${WORK}/sample-broken-text-key.png ${REFERENCES}/sample-broken-text-key.png)

# The German table damaged: on a German desktop the menu shows in English.
broken_game_copy(text-file)
spoil_file(${WORK}/text-file/texts/strings_de.json damaged)
broken_game_build(text-file)
desktop_language(de run_language)
play_broken(text-file idle.txt 90 80 "Localization: strings_de is not a JSON object of texts\n")
unset(run_language)
expect_once_in_order("${output}" ${WORK}/text-file.log "sample-game menu shown in frame [0-9]+, 250 coins")
check_picture(${WORK}/sample-broken-text-file.png ${REFERENCES}/sample-broken-text-file.png)

# The night ride gone from the catalogue: the extras' unlock panel for it
# shows without it, its unlock records nothing and closes, the extras close.
broken_game_copy(catalogue)
broken_game_edit(catalogue texts/content_catalog.json
  "\"ends\": \"weekend\"},\n      {\"id\": \"extras_night_ride\", \"group\": \"extras\", \"type\": \"other\", \"sort\": 2, \"reward\": \"night_ride\"}\n"
  "\"ends\": \"weekend\"}\n")
broken_game_build(catalogue)
play_broken(catalogue night-ride.txt 460 280 "ContentUnlockPanel: no content or ownable entry for extras_night_ride\n")
expect_once_in_order("${output}" ${WORK}/catalogue.log "sample-game panel extras opened" "sample-game panel content unlock opened"
  "sample-game content unlock button clip press frame 30[0-9]\n" "sample-game close clip press frame 38[0-9]\n")
check_picture(${WORK}/sample-broken-catalogue.png ${REFERENCES}/sample-broken-catalogue.png)

# The asset table gone from the text pack: named once; each computer racer's
# driver names its missing stats and keeps its defaults; the racers ride
# their boxes, and the race ends with the results and the way to the menu.
broken_game_copy(asset-table)
file(REMOVE ${WORK}/asset-table/texts/asset_table.json)
broken_game_build(asset-table)
file(REMOVE_RECURSE ${WORK}/home)
# Shot where the player, blinking after the go, shows.
set(run_errors "NamedAssetTable: no .asset_table. document is stored|OpponentDriver: no stats for Computer[123]")
run_headless_player("the game without its asset table" ${WORK}/asset-table 2893 ${WORK}/asset-table.log
  --input ${INPUT} --screenshot 407:${WORK}/sample-broken-asset-table.png)
string(REGEX MATCHALL "asset_table" named "${output}")
list(LENGTH named count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the missing asset table was named ${count} times, not once; see ${WORK}/asset-table.log")
endif()
expect_once_in_order("${output}" ${WORK}/asset-table.log
  "NamedAssetTable: no .asset_table. document is stored"
  "LevelRaceLaunch: race starts: SampleRace"
  "OpponentDriver: no stats for Computer1"
  "sample-race released frame"
  # Without their stats the computer racers ride at their drivers'
  # defaults, faster than the player.
  "sample-race place [1-4] frame"
  "sample-race results screen shown frame [0-9]+ with the way back to Menu\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
expect_none(${WORK}/asset-table.log "AssetBundleLoader: model [^\n]*rider_mika_default" "Exception")
check_picture(${WORK}/sample-broken-asset-table.png ${REFERENCES}/sample-broken-asset-table.png)
message(STATUS "each broken piece of the menus' content was named in one error and its screen showed without it; "
  "without its asset table the race went on to its results")
