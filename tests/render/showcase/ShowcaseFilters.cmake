# Steps the showcase's main camera through the filters it carries switched
# off (the sample's key F8, FilterCycle): one headless run that presses the
# key once per filter, waits for its "showcase filter: <class>" line and
# takes a picture five frames later, then presses it once more to go back
# to the showcase's own filters ("showcase filter: none"). The run is a copy
# of the showcase whose title screen, logo and debug window are switched
# off, so the pictures show the filters acting on the scene. The run must
# log no warning or error (a filter that switched itself off is one). A
# second run steps through a list holding only a filter-less stand-in, for
# the plain showcase at the same frames: each filter's picture must differ
# from its plain one (a filter that did nothing shows the plain showcase),
# the last must match it; and each picture must match its stored reference
# (MODE=compare), or become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DAPPLICATION=<folder holding the showcase's Data> -DDESCRIPTION=<the showcase's mainData.description>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P ShowcaseFilters.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
set(step 0.0333333333)
set(size 320x240)
set(tolerance 8)
# The camera's list, in its order.
set(filters
  AspectOffsetFilter DepthCreaseFilter DepthNormalsPassFilter DepthOcclusionFilter DownsampledBlurFilter
  LocalContrastFilter SelectablePassFilter ShaderModeFilter TextureBlendFilter TiledNoiseFilter
  VolumeLutGradingFilter ConeTapBlurFilter FilmGrainFilter NormalsOcclusionFilter TintedGlowFilter
  AdaptiveExposureFilter LuminanceMapFilter MultiMaterialGlowFilter VelocityBlurFilter LayeredFocusFilter
  ScatterFocusFilter FrustumRayFilter IteratedBlurFilter LightPointBlurFilter PrepassCompositeFilter
  AccumulationBlurFilter PlainShaderFilter SwirlFilter TextureRampFilter TextureRampOffsetFilter WhirlFilter)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/QuietShowcase.cmake)

# The plain showcase's level: the camera's list holds one stand-in as often
# as it holds filters, a second FilterCycle of no list, switched off.
set(cycle "object ([0-9]+) MonoBehaviour\n  m_GameObject = ref 101\n  m_Enabled = 1\n  m_Script = ref ([0-9]+)\n  filters = \\[[^]\n]*\\]\n")
string(REGEX MATCH "${cycle}" found "${level}")
if(NOT found)
  message(FATAL_ERROR "the showcase's camera no longer carries its FilterCycle list")
endif()
set(stand_in 999999)
set(stand_ins)
foreach(filter IN LISTS filters)
  list(APPEND stand_ins "ref ${stand_in}")
endforeach()
string(REPLACE ";" ", " stand_ins "${stand_ins}")
string(REPLACE "${found}"
  "object ${CMAKE_MATCH_1} MonoBehaviour\n  m_GameObject = ref 101\n  m_Enabled = 1\n  m_Script = ref ${CMAKE_MATCH_2}\n  filters = [${stand_ins}]\nobject ${stand_in} MonoBehaviour\n  m_GameObject = ref 101\n  m_Enabled = 0\n  m_Script = ref ${CMAKE_MATCH_2}\n"
  plain_level "${level}")
string(FIND "${plain_level}" "object 101 GameObject\n" camera)
string(SUBSTRING "${plain_level}" ${camera} -1 camera_block)
string(FIND "${camera_block}" "\nobject " camera_end)
math(EXPR camera_end "${camera_end} + 1")
string(SUBSTRING "${camera_block}" 0 ${camera_end} camera_block)
string(REGEX MATCHALL "m_Component\\[[0-9]+\\]\\.first" components "${camera_block}")
list(LENGTH components next)
string(REPLACE "${camera_block}"
  "${camera_block}  m_Component[${next}].first = 114\n  m_Component[${next}].second = ref ${stand_in}\n" plain_level
  "${plain_level}")

foreach(variant IN ITEMS showcase plain)
  set(application ${WORK}/${variant})
  file(COPY ${APPLICATION}/Data DESTINATION ${application})
  if(variant STREQUAL "plain")
    file(WRITE ${WORK}/${variant}.description "${plain_level}")
  else()
    file(WRITE ${WORK}/${variant}.description "${level}")
  endif()
  execute_process(
    COMMAND ${BUILDER} build --scripts ${application}/Data SampleScripts.dll,Assembly-CSharp.dll,OrvexEngine.UI.dll
            ${WORK}/${variant}.description ${application}/Data
    RESULT_VARIABLE result OUTPUT_VARIABLE built ERROR_VARIABLE built)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${variant} showcase's level without its title screen did not build (${result}):\n${built}")
  endif()
endforeach()

# The first press once the level runs, each next one six frames after the
# line of the one before; the picture of a filter five frames after its line.
# Each awaited line names its filter, so a warning about another cannot stand
# for it. The plain run awaits its stand-in's lines in their place.
set(input "20 key down f8\n21 key up f8\n")
set(plain_input "${input}")
set(shots)
set(plain_shots)
set(patterns)
set(names)
set(count 0)
foreach(filter IN LISTS filters ITEMS none)
  math(EXPR count "${count} + 1")
  string(REGEX REPLACE "Filter$" "" name "${filter}")
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1-\\2" name "${name}")
  string(TOLOWER "showcase-filter-${name}" name)
  list(APPEND names ${name})
  list(APPEND shots --screenshot 5@${count}:${WORK}/${name}.png)
  list(APPEND plain_shots --screenshot 5@${count}:${WORK}/plain-${name}.png)
  list(APPEND patterns "showcase filter: ${filter}\n")
  string(APPEND input "after \"showcase filter: ${filter}\"\n")
  if(filter STREQUAL "none")
    string(APPEND plain_input "after \"showcase filter: none\"\n")
    string(APPEND input "8 quit\n")
    string(APPEND plain_input "8 quit\n")
  else()
    string(APPEND plain_input "after \"showcase filter: FilterCycle\"\n")
    string(APPEND input "6 key down f8\n7 key up f8\n")
    string(APPEND plain_input "6 key down f8\n7 key up f8\n")
  endif()
endforeach()
file(WRITE ${WORK}/input.txt "${input}")
file(WRITE ${WORK}/plain-input.txt "${plain_input}")
set(run_tutorial TRUE)
run_headless_player("the showcase's plain frames" ${WORK}/plain 2000 ${WORK}/plain.log
  --input ${WORK}/plain-input.txt ${plain_shots})
file(REMOVE_RECURSE ${WORK}/home)
run_headless_player("the showcase's filters" ${WORK}/showcase 2000 ${WORK}/showcase-filters.log
  --input ${WORK}/input.txt ${shots})
# Scripts' warnings and errors (a filter that switched itself off among them).
expect_no_complaints_but("the showcase's filters" "" ${WORK}/showcase-filters.log)
# The engine's own: entries of no script binding, and the runtime's lines
# but the 3.0 device's one conversion of the textures made as ARGB32.
string(REGEX MATCHALL "[^\n]*\n[^\n]*\n\\(Filename: [^\n]*" entries "${output}")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "Filename: DebugBindings ")
    message(FATAL_ERROR "the showcase's filters made the engine complain: ${entry}; see ${WORK}/showcase-filters.log")
  endif()
endforeach()
string(REGEX MATCHALL "(^|\n)(WARNING|ERROR)[^\n]*" lines "${output}")
list(FILTER lines EXCLUDE REGEX "WARNING: no native support for texture format 5, converting to 4!$")
string(REGEX MATCHALL "no native support for texture format 5" conversions "${output}")
list(LENGTH conversions conversion_count)
if(lines OR conversion_count GREATER 1)
  message(FATAL_ERROR "the showcase's filters warned: ${lines} (${conversion_count} conversion lines); "
                      "see ${WORK}/showcase-filters.log")
endif()

expect_once_in_order("${output}" ${WORK}/showcase-filters.log ${patterns})
foreach(name IN LISTS names)
  if(NOT EXISTS ${WORK}/${name}.png)
    message(FATAL_ERROR "the run took no picture ${name}; see ${WORK}/showcase-filters.log")
  endif()
  if(NOT EXISTS ${WORK}/plain-${name}.png)
    message(FATAL_ERROR "the plain run took no picture ${name}; see ${WORK}/plain.log")
  endif()
  execute_process(
    COMMAND ${COMPARE} --tolerance ${tolerance} ${WORK}/plain-${name}.png ${WORK}/${name}.png
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(name STREQUAL "showcase-filter-none" AND NOT result EQUAL 0)
    message(FATAL_ERROR "the showcase's own filters did not come back: ${WORK}/${name}.png is not the plain "
                        "${WORK}/plain-${name}.png:\n${compared}")
  elseif(NOT name STREQUAL "showcase-filter-none" AND result EQUAL 0)
    message(FATAL_ERROR "${name} did nothing: ${WORK}/${name}.png is the plain showcase of its frame")
  endif()
  check_picture(${WORK}/${name}.png ${REFERENCES}/${name}.png)
endforeach()
