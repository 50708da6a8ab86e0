# The tutorial race's pace setter, included by RaceBundle.cmake after the
# other racers: a racer like the computer racers (held until the start gate
# releases the race) on which the game's PaceSetterInput keeps it a little
# ahead of the player and performs the input codes of the tutorial's steps.
script(pace_setter_script PaceSetterInput)
racer_prefab(PaceSetter ${pace_setter_script})
