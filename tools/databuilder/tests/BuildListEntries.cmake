# Builds a script component whose description adds entries to an array and a
# list of class entries (and to a list inside such an entry), naming only
# some of their fields, and expects every field left out at the value a
# fresh entry of its class holds, as the component's own fields are.
#   cmake -DTOOL=<orvex-databuilder> -DENGINE=<OrvexEngine.dll> -DSCRIPTS=<the test scripts' assembly>
#         -DDESCRIPTION=<description> -DWORK=<scratch folder> -P BuildListEntries.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/RunTool.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/Data/Managed ${WORK}/out)
file(COPY ${ENGINE} ${SCRIPTS} DESTINATION ${WORK}/Data/Managed)
get_filename_component(scripts ${SCRIPTS} NAME)
run(${TOOL} build --scripts ${WORK}/Data ${scripts} ${DESCRIPTION} ${WORK}/out)
run(${TOOL} dump --scripts ${WORK}/Data ${scripts} ${WORK}/out/listLevel listLevel)
set(dump "${run_output}")
foreach(line "  count = 3"
        "  placements[0].name = \"rewarded\"" "  placements[0].state = 4" "  placements[0].weight = 0.5"
        "  placements[1].name = \"\"" "  placements[1].state = 1" "  placements[1].weight = 0.5"
        "  more[0].state = 4" "  more[0].weight = 0.5"
        "  more[0].slots[0].size = 7" "  more[0].slots[0].used = 0"
        "  more[0].slots[1].size = 7" "  more[0].slots[1].used = 2")
  string(FIND "${dump}" "${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the dump lacks '${line}':\n${dump}")
  endif()
endforeach()
