# Which game folders may include which. Layers, lowest first:
#   core, ads     the game's services and the seam the fight forms meet at (they may include each other)
#   ui            menus and panels every mode uses
#   fight         what the two fight forms share
#   arena, brawler, freemode, demo   the modes; a mode never includes another mode, and only the two fight
#                 forms include fight
#   game/*.cpp    the list of every folder's types, above all
# A folder includes its own headers and those of the layers below it. Inside freemode the subfolders
# (heroes, world, panels) are one mode.
#
# Called at configure time by game/CMakeLists.txt; also runs alone on another tree:
#   cmake -DHC_GAME_DIR=<dir holding game/> -P game/CheckIncludes.cmake

cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)

set(HC_LAYER_core 0)
set(HC_LAYER_ads 0)
set(HC_LAYER_ui 1)
set(HC_LAYER_fight 2)
set(HC_LAYER_arena 3)
set(HC_LAYER_brawler 3)
set(HC_LAYER_freemode 3)
set(HC_LAYER_demo 3)
set(HC_LAYER_ 4) # game/ itself
set(HC_FIGHT_USERS arena brawler fight)

# The folder of a path under game/ ("" for a file right in game/), or "?" for a folder no layer names.
function(hc_game_folder path out)
  if(path MATCHES "^game/([^/]+)/")
    set(f ${CMAKE_MATCH_1})
    if(NOT DEFINED HC_LAYER_${f})
      set(f "?")
    endif()
  else()
    set(f "")
  endif()
  set(${out} "${f}" PARENT_SCOPE)
endfunction()

# Empty when `from` may include `to`, else why not.
function(hc_include_refusal from to out)
  set(why "")
  if(to STREQUAL "?")
    set(why "that folder is in no layer of game/CheckIncludes.cmake")
  elseif(NOT from STREQUAL to)
    if(to STREQUAL "fight" AND NOT from STREQUAL "" AND NOT from IN_LIST HC_FIGHT_USERS)
      set(why "only the two fight forms (arena, brawler) include game/fight")
    elseif(HC_LAYER_${to} GREATER HC_LAYER_${from})
      set(why "game/${to} is above game/${from}")
    elseif(HC_LAYER_${to} EQUAL HC_LAYER_${from} AND NOT HC_LAYER_${from} EQUAL 0)
      set(why "modes never include each other; what they share goes below them (game/fight, game/ui, game/core)")
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# The line number of the first line of `file` that is `line`.
function(hc_line_of file line out)
  file(READ ${file} text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(n 0)
  foreach(l IN LISTS text)
    math(EXPR n "${n} + 1")
    if(l STREQUAL line)
      break()
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# Stops the configure step with every include that points the wrong way, one a line.
function(hc_check_game_includes dir)
  get_filename_component(root "${dir}" ABSOLUTE)
  file(GLOB_RECURSE files RELATIVE ${root} ${root}/game/*.h ${root}/game/*.cpp)
  list(SORT files)
  set(problems "")
  foreach(f ${files})
    hc_game_folder(${f} from)
    file(STRINGS ${root}/${f} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/[^\"]*\"")
    foreach(inc ${incs})
      string(REGEX MATCH "\"(game/[^\"]*)\"" _ "${inc}")
      set(target ${CMAKE_MATCH_1})
      hc_game_folder(${target} to)
      hc_include_refusal("${from}" "${to}" why)
      if(why)
        hc_line_of(${root}/${f} "${inc}" line)
        string(APPEND problems "\n${f}:${line}: #include \"${target}\" points the wrong way: ${why}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Game includes point down only (see game/CheckIncludes.cmake and docs/architecture.md):"
                        "${problems}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND HC_GAME_DIR)
  hc_check_game_includes(${HC_GAME_DIR})
endif()
