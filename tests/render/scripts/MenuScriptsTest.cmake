# The menu's content scripts checked for the game's work (MenuScripts.cmake).
add_test(NAME render.MenuScriptsLeaveTheScreensButtonsAndClaimsToTheGame
  COMMAND ${CMAKE_COMMAND} -DSCRIPTS=${PROJECT_SOURCE_DIR}/content/menu/scripts -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/MenuScripts.cmake)
set_tests_properties(render.MenuScriptsLeaveTheScreensButtonsAndClaimsToTheGame PROPERTIES LABELS render)

# Each case plants one script line (file|name|line|what the check must name)
# in a folder of its own; the check must fail on it, naming that reason. The
# file's name matters: a popup button's script may wire its button, and
# nothing else.
function(menu_scripts_refuse test folder)
  # ARGV<n> keeps a case whole where ARGN would split it at a script's ';'.
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 2 ${last})
    string(REPLACE "|" ";" case "${ARGV${i}}")
    list(GET case 0 file)
    list(GET case 1 name)
    list(GET case 2 line)
    list(GET case 3 named)
    set(planted ${CMAKE_CURRENT_BINARY_DIR}/${folder}${name})
    file(REMOVE_RECURSE ${planted})
    file(WRITE ${planted}/${file} "public class Planted\n{\n${line}\n}\n")
    add_test(NAME ${test}.${name}
      COMMAND ${CMAKE_COMMAND} "-DSAYS=the menu's scripts do the game's work:[\n ]*${file}:3 ${named}"
        "-DCHECK=${CMAKE_COMMAND};-DSCRIPTS=${planted};-P;${CMAKE_CURRENT_SOURCE_DIR}/scripts/MenuScripts.cmake"
        -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
    set_tests_properties(${test}.${name} PROPERTIES LABELS render)
  endforeach()
endfunction()

# A script that joins a button to a screen's handler, or runs the handler
# itself, fails it; so does a popup button's script that runs one.
menu_scripts_refuse(render.MenuScriptsRefuseAScriptThatWiresAScreensButtons menu-scripts-buttons-
    "Planted.cs|assign|        resetButton.onFire = b => panel.OnResetClicked()|joins a button to the game's work"
    "Planted.cs|combine|        button.onFire += b => screen.OnWebsiteLink(item)|joins a button to the game's work"
    "Planted.cs|linked|        button.onFireLinked = b => pages.Advance()|joins a button to the game's work"
    "Planted.cs|click|        item.onClick += Take|joins a button to the game's work"
    "Planted.cs|handler|        screen.OnFacebookToggle(item)|runs a screen's button handler"
    "Planted.cs|message|        target.gameObject.SendMessage(message, item)|sends a screen its handler's message"
    "SamplePopupArguments.cs|popup|        screen.OnResetButton(null)|runs a screen's button handler")

# A script that takes the daily bonus, joins a timed event or sets up the
# tile set's row or the shop's upgrade rows fails it.
menu_scripts_refuse(render.MenuScriptsRefuseAScriptThatClaimsJoinsOrSetsUpARow menu-scripts-claims-
    "Planted.cs|claim|        bonus.ClaimFree()|takes the daily bonus"
    "Planted.cs|join|        panel.Join(card.entry)|joins a timed event"
    "Planted.cs|event|        StartCoroutine(events.JoinEvent(entry))|joins a timed event"
    "Planted.cs|row|        tilesetItem.Setup(tileset)|sets up the tile set's row"
    "Planted.cs|upgrade|        row.Setup(new ShopEntry { nameKey = nameKey, id = itemId })|sets up the shop's upgrade rows"
    "Planted.cs|selected|        row.onSelected = id => Debug.Log(id)|sets up the shop's upgrade rows or hears their selection")

# A script that saves, grants or pays fails it.
menu_scripts_refuse(render.MenuScriptsRefuseAScriptThatSavesGrantsOrPays menu-scripts-save-
    "Planted.cs|save|        SaveManager.Save()|saves the game"
    "Planted.cs|everything|        SaveManager.SaveEverything()|saves the game"
    "Planted.cs|wallet|        CurrencyWallet.Add(50)|grants or pays"
    "Planted.cs|item|        SaveManager.Data.GrantItem(0, id, 1)|grants or pays")

# A script that fills the day's mission slots, shows the boxes notice or
# sets the race-return flag fails it.
menu_scripts_refuse(render.MenuScriptsRefuseAScriptThatDoesTheMissionsOrTheMapsWork menu-scripts-missions-
    "Planted.cs|slots|        missions.FillSlots()|fills the day's mission slots"
    "Planted.cs|boxes|        yield return StartCoroutine(GeneralMissionManager.Instance.ShowBonusPopup())|shows the boxes notice"
    "Planted.cs|return|        RaceState.uiFlag = true|sets the race-return flag the map reads")

# A script that sets the start-up loader's way to the front end fails it.
menu_scripts_refuse(render.MenuScriptsRefuseAScriptThatWiresTheFrontEndLoad menu-scripts-loader-
    "Planted.cs|front|        LoaderServices.FrontEndLoad = (level, extras, hide, reveal) => Load(level)|sets the start-up loader's way to the front end")

# A script that starts or points the cloud, sets the race launch, fills the
# loader's share slots, orders its steps or follow-ups, or sets the
# start-up's settings itself fails it.
menu_scripts_refuse(render.MenuScriptsRefuseAScriptThatDoesTheStartUpsWork menu-scripts-startup-
    "Planted.cs|cloudslot|        LoaderServices.StartCloudServices = StartCloud|starts or points the cloud services"
    "Planted.cs|initialise|        if (!CloudStartUp.Initialize(caFile, ClientId, secret, string.Empty))|starts or points the cloud services"
    "Planted.cs|begin|        CloudStartUp.Begin()|starts or points the cloud services"
    "Planted.cs|accountlink|        AccountLinkService.UseAddress(server + \"/accountlink\")|starts or points the cloud services"
    "Planted.cs|probe|        TimedRoutineFactory.ProbeAddress = server + \"/ping?n=\"|starts or points the cloud services"
    "Planted.cs|trust|        BundleContentHost.TrustCAFile(caFile)|starts or points the cloud services"
    "Planted.cs|host|        BundleContentHost.Configure(host, caFile)|starts or points the cloud services"
    "Planted.cs|launch|        RaceLaunchServices.Current = new LevelRaceLaunch(RaceLevel)|sets the race launch"
    "Planted.cs|share|        LoaderServices.TwitterHasAccountAccess = Twitter.HasTwitterAccess|fills the loader's share slots"
    "Planted.cs|friends|        LoaderServices.TwitterCheckFriends = Twitter.CheckFriends|fills the loader's share slots"
    "Planted.cs|step|        LoadStepOrder.Set(LoadStepOrder.GameComponentA, () => PriceCatalogue.Instance)|orders the start-up loader's steps or follow-ups"
    "Planted.cs|followup|        LoadFollowUps.Set(LoadFollowUps.MysteryBox, LoadFollowUps.MysteryBoxChannel, Boxes)|orders the start-up loader's steps or follow-ups"
    "Planted.cs|textpack|        GameUtility.TextPackUrl = LocalAddress + \"texts/textpack.zip\"|sets the start-up's settings itself"
    "Planted.cs|clock|        GameClock.Now = () => start.AddSeconds(Time.time)|sets the start-up's settings itself"
    "Planted.cs|environment|        string secret = Environment.GetEnvironmentVariable(SecretVariable)|sets the start-up's settings itself")

# A comment that opens a "[" it closes lines later hides none of the lines
# between from the scan, and each is named by its own number.
set(planted ${CMAKE_CURRENT_BINARY_DIR}/menu-scripts-bracket)
file(REMOVE_RECURSE ${planted})
file(WRITE ${planted}/Planted.cs "public class Planted\n{\n    // the first row is rows[0\n    void Start() { SaveManager.Save(); }\n    // ]\n}\n")
add_test(NAME render.MenuScriptsRefuseAScriptThatSavesBelowAnOpenBracketInAComment
  COMMAND ${CMAKE_COMMAND} "-DSAYS=the menu's scripts do the game's work:[\n ]*Planted.cs:4 saves the game"
    "-DCHECK=${CMAKE_COMMAND};-DSCRIPTS=${planted};-P;${CMAKE_CURRENT_SOURCE_DIR}/scripts/MenuScripts.cmake"
    -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
set_tests_properties(render.MenuScriptsRefuseAScriptThatSavesBelowAnOpenBracketInAComment PROPERTIES LABELS render)

# Lines that only log, name the game's work in a comment, compare a handler
# or join strings pass.
add_test(NAME render.MenuScriptsLetLoggingScriptsPass
  COMMAND ${CMAKE_COMMAND} -DSCRIPTS=${CMAKE_CURRENT_BINARY_DIR}/menu-scripts-logging -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/MenuScripts.cmake)
file(REMOVE_RECURSE ${CMAKE_CURRENT_BINARY_DIR}/menu-scripts-logging)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/menu-scripts-logging/Planted.cs "public class Planted
{
    // The panel's claim button runs bonus.ClaimFree() and SaveManager.Save().
    void Log() { Debug.Log(string.Join(\", \", shown.ToArray()) + (button.onFire == null ? \" unwired\" : \" wired\")); }
    // The loader asks CloudStartUp.StartFromSettings() and orders LoadStepOrder.Set(...) itself.
    bool Launched() { return RaceLaunchServices.Current == null; }
}
")
set_tests_properties(render.MenuScriptsLetLoggingScriptsPass PROPERTIES LABELS render)
