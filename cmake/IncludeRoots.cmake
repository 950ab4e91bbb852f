# Include roots: the layering the compiler enforces.
#
# Includes are written from the repository root ("readers/limit_table.h"), but
# no target has the repository root on its include path. Each layer (a folder:
# platform/core, readers, domain, service, dialog, ...) is seen through a root of its own in the
# build tree, include_roots/<layer>/, that holds that folder alone, as a link
# to it. A layer's targets put their root on their PUBLIC include path, so
# that another layer sees it only by linking one of them; an include that
# crosses a layer any other way is a missing file to the compiler. Where a
# layer may see a few headers of a layer it must not link (the dialog, the
# service's zone rules), it names them: a root of its own holding those files
# alone.
#
# Where links cannot be made (a file system without symbolic links), each root
# holds forwarding headers instead, one per header, that include the real file
# by its full path; the list of headers is looked at again on every build.
# QUERYTOL_INCLUDE_ROOT_LINKS=OFF builds them that way on purpose.
option(QUERYTOL_INCLUDE_ROOT_LINKS "Include roots as symbolic links (OFF: forwarding headers)" ON)
set(QUERYTOL_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include_roots)

# One entry of a root: `link` in the build tree stands for `source`, a folder
# or a header. A link already in place is kept; forwarding headers are only
# written when their text changes, so that a new configure rebuilds nothing.
function(querytol_root_entry source link)
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} target)
    if(QUERYTOL_INCLUDE_ROOT_LINKS AND target STREQUAL source)
      return()
    endif()
    file(REMOVE ${link})
  elseif(QUERYTOL_INCLUDE_ROOT_LINKS)
    file(REMOVE_RECURSE ${link})
  endif()
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  set(result 1)
  if(QUERYTOL_INCLUDE_ROOT_LINKS)
    file(CREATE_LINK ${source} ${link} RESULT result SYMBOLIC)
  endif()
  if(result EQUAL 0)
    return()
  endif()
  if(IS_DIRECTORY ${source})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
    foreach(header IN LISTS headers)
      file(CONFIGURE OUTPUT ${link}/${header} CONTENT "#include \"${source}/${header}\"\n")
    endforeach()
  else()
    file(CONFIGURE OUTPUT ${link} CONTENT "#include \"${source}\"\n")
  endif()
endfunction()

# querytol_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> <folder> [HEADERS <file>...])
#   Puts the root of <folder> (relative to the repository root) on <target>'s
#   include path in the build tree; installed targets use the install's
#   include dir instead. With HEADERS (names relative to <folder>), the root is
#   the target's own and holds only those headers of <folder>.
function(querytol_include_root target scope folder)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  if(ARG_HEADERS)
    set(root ${QUERYTOL_INCLUDE_ROOTS}/${target})
    foreach(header IN LISTS ARG_HEADERS)
      querytol_root_entry(${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header})
    endforeach()
  else()
    string(REPLACE "/" "_" name ${folder})
    set(root ${QUERYTOL_INCLUDE_ROOTS}/${name})
    get_property(made GLOBAL PROPERTY querytol_root_${name})
    if(NOT made)
      querytol_root_entry(${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder})
      set_property(GLOBAL PROPERTY querytol_root_${name} TRUE)
    endif()
  endif()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()
