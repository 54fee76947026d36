# Everything in the distribution folder that is not compiled.
set(ASSETS ${PROJECT_SOURCE_DIR}/assets)
set(PACK ${PROJECT_SOURCE_DIR}/cmake/pack.py)
add_custom_target(assets)
add_dependencies(dist assets)

# tolvane_icon(SVG ICO SIZE...)
function(tolvane_icon svg ico)
  add_custom_command(OUTPUT ${ico} COMMAND /usr/bin/python3 ${PACK} icon ${ico} ${svg} ${ARGN} DEPENDS ${svg} VERBATIM)
endfunction()

# tolvane_pack(KIND OUTPUT INPUT...): one file of the distribution folder; pack.py says what each kind does.
function(tolvane_pack kind output)
  add_custom_command(OUTPUT ${DIST}/${output} COMMAND /usr/bin/python3 ${PACK} ${kind} ${DIST}/${output} ${ARGN}
                     DEPENDS ${PACK} ${ARGN} VERBATIM)
  set(packed ${packed} ${DIST}/${output} PARENT_SCOPE)
endfunction()

tolvane_pack(settings settings.ini ${ASSETS}/settings.ini)

# Each folder under languages/ becomes one .lng file.
file(GLOB languages CONFIGURE_DEPENDS RELATIVE ${ASSETS}/languages ${ASSETS}/languages/*)
foreach(language IN LISTS languages)
  file(GLOB pieces CONFIGURE_DEPENDS ${ASSETS}/languages/${language}/*.txt)
  tolvane_pack(language languages/${language}.lng ${pieces})
endforeach()

# data/x.ini is shipped as text; any other data/x.* becomes the container x.dat.
file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${ASSETS} ${ASSETS}/data/*)
foreach(list IN LISTS lists)
  if(list MATCHES "\\.ini$")
    tolvane_pack(text ${list} ${ASSETS}/${list})
  else()
    cmake_path(REPLACE_EXTENSION list dat OUTPUT_VARIABLE container)
    tolvane_pack(data ${container} ${ASSETS}/${list})
  endif()
endforeach()

# skins/**/x.svg becomes x.png, and x.ico.svg becomes x.ico.
file(GLOB_RECURSE skin_files CONFIGURE_DEPENDS RELATIVE ${ASSETS} ${ASSETS}/skins/*)
foreach(file IN LISTS skin_files)
  if(file MATCHES "^(.*\\.ico)\\.svg$")
    tolvane_icon(${ASSETS}/${file} ${DIST}/${CMAKE_MATCH_1} 16 24 32 48)
    list(APPEND packed ${DIST}/${CMAKE_MATCH_1})
  elseif(file MATCHES "^(.*)\\.svg$")
    tolvane_pack(image ${CMAKE_MATCH_1}.png ${ASSETS}/${file})
  else()
    tolvane_pack(text ${file} ${ASSETS}/${file})
  endif()
endforeach()

# The help file, compiled from its project and everything beside it.
file(GLOB_RECURSE help_files CONFIGURE_DEPENDS ${ASSETS}/help/*)
list(REMOVE_ITEM help_files ${ASSETS}/help/help.hhp)
tolvane_pack(help help.chm ${ASSETS}/help/help.hhp ${help_files})

# The run-time libraries, and the notices that their licences ask for.
foreach(pattern libstdc++-6.dll libgcc_s_*.dll libwinpthread-1.dll zlib1.dll libgcrypt-20.dll libgpg-error*-0.dll)
  file(GLOB dll /usr/lib/gcc/${MINGW_TRIPLET}/*-posix/${pattern} /usr/${MINGW_TRIPLET}/lib/${pattern}
       /usr/${MINGW_TRIPLET}/bin/${pattern})
  list(GET dll 0 dll)
  cmake_path(GET dll FILENAME name)
  add_custom_command(OUTPUT ${DIST}/${name} COMMAND ${CMAKE_STRIP} -o ${DIST}/${name} ${dll} DEPENDS ${dll})
  list(APPEND packed ${DIST}/${name})
endforeach()
tolvane_pack(text licences/README.txt ${ASSETS}/licences/README.txt)
foreach(package gcc-mingw-w64-base mingw-w64-common libz-mingw-w64 libgcrypt-mingw-w64-dev libgpg-error-mingw-w64-dev
                librapidxml-dev)
  tolvane_pack(text licences/${package}.txt /usr/share/doc/${package}/copyright)
endforeach()
foreach(licence GPL-3 LGPL-2.1)
  tolvane_pack(text licences/${licence}.txt /usr/share/common-licenses/${licence})
endforeach()

add_custom_target(packed_assets DEPENDS ${packed})
add_dependencies(assets packed_assets)
