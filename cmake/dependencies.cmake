# Third-party code, all of it from Debian packages.
add_library(zlib INTERFACE)
target_link_libraries(zlib INTERFACE z)

add_library(libgcrypt INTERFACE)
target_link_libraries(libgcrypt INTERFACE gcrypt gpg-error)

# The cross compiler must not see the rest of the host's /usr/include.
add_library(rapidxml INTERFACE)
tolvane_expose(rapidxml "SYSTEM;INTERFACE" /usr/include/rapidxml)

if(WIN32)
  add_library(windows INTERFACE)
  target_link_libraries(windows INTERFACE comctl32 comdlg32 gdiplus msimg32 ole32 oleaut32 psapi shell32 shlwapi
                        uuid uxtheme version wininet)
endif()
