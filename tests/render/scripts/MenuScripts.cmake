# The menu's content scripts leave the game's work to the game: none of
# them joins a button to a screen's handler, runs a screen's button handler
# itself or sends a screen its handler's message, takes the daily bonus,
# joins a timed event, sets up a row the data names or the shop's upgrade
# rows, saves, grants or pays,
# sets the start-up loader's way to the front end, starts the cloud, sets
# the race launch, fills the loader's share slots, orders its steps or sets
# the start-up's settings itself, fills the day's mission slots, shows the
# boxes notice or sets the race-return flag. Each entry of the table is a kind, a pattern and what it
# stands for; a script line matching one fails the test with the file, the
# line and the reason.
#   cmake -DSCRIPTS=<content/menu/scripts> -P MenuScripts.cmake
set(forbidden
  "button|\\.(onFire|onFireLinked|onClick) *\\+?= *[^=]|joins a button to the game's work (the screen wires its own buttons)"
  "handler|\\.(OnFacebookToggle|OnGameCenterButton|OnWebsiteLink|OnPrivacyLink|OnResetButton|OnResetClicked) *\\(|runs a screen's button handler (the screen wires its own buttons)"
  "bonus|\\.(ClaimFree|OnClaimPressed) *\\(|takes the daily bonus (the panel's claim button does)"
  "join|[A-Za-z_]*[Pp]anel\\.Join *\\(|\\.(JoinEvent|OnJoinPressed) *\\(|joins a timed event (the card's join button does)"
  "row|[Tt]ileset[A-Za-z]*\\.Setup *\\(|sets up the tile set's row (a row the data names sets itself up)"
  "upgrades|\\.Setup *\\( *new ShopEntry|\\.onSelected *=[^=]|sets up the shop's upgrade rows or hears their selection (the shop's upgrade list does)"
  "message|\\.SendMessage *\\(|sends a screen its handler's message (the game's button message does)"
  "save|SaveManager\\.(Save|SaveEverything) *\\(|saves the game (the game's screens save what they change)"
  "grant|CurrencyWallet\\.(Add|Spend) *\\(|\\.GrantItem *\\(|grants or pays (the game's panels and purchases do)"
  "loader|LoaderServices\\.FrontEndLoad *=[^=]|sets the start-up loader's way to the front end (the level loader registers itself)"
  "cloud|LoaderServices\\.StartCloudServices *=[^=]|CloudStartUp\\.[A-Za-z]+ *\\(|AccountLinkService\\.UseAddress *\\(|TimedRoutineFactory\\.ProbeAddress *=[^=]|BundleContentHost\\.(Configure|TrustCAFile) *\\(|HalveryManager\\.serverUrlOverride *=[^=]|starts or points the cloud services (the start-up loader's cloud step reads the game's cloud settings)"
  "launch|RaceLaunchServices\\.Current *=[^=]|sets the race launch (the game's race launch set-up, its level the data's)"
  "share|LoaderServices\\.Twitter[A-Za-z]* *=[^=]|fills the loader's share slots (the loader asks the Twitter binding)"
  "steps|(LoadStepOrder|LoadFollowUps)\\.(Set|Clear|ResetToDefaults) *\\(|orders the start-up loader's steps or follow-ups (the loader's own order)"
  "missions|\\.FillSlots *\\(|fills the day's mission slots (the race session enters the day's missions)"
  "notice|\\.ShowBonusPopup *\\(|shows the boxes notice (the mission manager's unlock notices do)"
  "return|RaceState\\.uiFlag *=[^=]|sets the race-return flag the map reads (the race's own state)"
  "settings|GameUtility\\.TextPackUrl *=[^=]|GameClock\\.Now *=[^=]|Environment\\.GetEnvironmentVariable *\\(|sets the start-up's settings itself (the game's settings components read the data and the environment they name)")

# Scripts whose buttons stay the content's, with the reason: a button that
# opens a popup with arguments the data cannot hold, the achievement claim's
# button that clicks the toolkit item its view listens to (no game class
# joins the two).
set(allowed
  "SamplePopupArguments.cs|button"
  "SampleItemChoiceButton.cs|button"
  "SampleDefinitionCard.cs|button"
  "SampleItemLink.cs|button")

include(${CMAKE_CURRENT_LIST_DIR}/ScriptGameWork.cmake)
refuse_game_work_in_scripts(${SCRIPTS} "${forbidden}" "${allowed}" TRUE menu)
message(STATUS "the menu's scripts join no button to the game's work, run or send no screen's handler, take no bonus, join no event, set up no row, save, grant or pay nothing, set no way to the front end, start no cloud, set no race launch, share slot, load step or start-up setting, fill no mission slot, show no boxes notice and set no return flag")
